#include "platform/rendo/app/SingleInstance.h"

#include "platform/cocoa/foundation/system/FileDescriptor.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/core/Utf8.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace rendo {

namespace {

constexpr std::uint32_t kMaxMessage = 1024 * 1024;
constexpr std::size_t kMaxFiles = 10000;
constexpr std::size_t kMaxPath = 4096;
constexpr int kTimeoutMilliseconds = 5000;
constexpr char kAccepted = '1';
// At most this many later launches are read at once, so however many peers connect, the channel
// holds at most this many descriptors and this many times kMaxMessage bytes; the rest wait in the
// socket's backlog.
constexpr int kMaxConnections = 16;
// Accepting pauses this long once the process runs out of descriptors: the notifier is level
// triggered and would otherwise fire again at once, for as long as the peer waits.
constexpr int kBackOffMilliseconds = 100;

void log(const std::string& text) {
    System::DebugLog("SingleInstance " + text);
}

using cocoa::FileDescriptor;

bool peerIsSameUser(int fd) {
    ucred credentials {};
    socklen_t length = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == getuid();
}

std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// A folder of the user's own that no one else may enter.
bool isPrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & 077) == 0;
}

bool isUtf8(const std::string& text) {
    for (std::size_t position = 0; position < text.size();)
        if (utf8::isEscapedByte(utf8::decode(text, position)))
            return false;
    return true;
}

bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0)
            return false;
        pollfd entry { fd, events, 0 };
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

std::string encodeRequest(const std::vector<String>& files) {
    nlohmann::json request { { "event", files.empty() ? "rapp" : "odoc" } };
    if (!files.empty()) {
        auto& paths = request["files"] = nlohmann::json::array();
        for (const auto& file : files) {
            const std::string path = std::filesystem::absolute(file.str()).lexically_normal().string();
            if (isUtf8(path))
                paths.push_back(path);
            else
                log("cannot pass on a file whose name is not UTF-8: " + path);
        }
    }
    const std::string payload = request.dump();
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::string message { static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                          static_cast<char>(length >> 8), static_cast<char>(length) };
    return message + payload;
}

bool isAcceptablePath(const nlohmann::json& path) {
    if (!path.is_string())
        return false;
    const auto& text = path.get_ref<const std::string&>();
    return !text.empty() && text.front() == '/' && text.size() <= kMaxPath &&
           text.find('\0') == std::string::npos;
}

// The request as an Apple event; Nil, with the reason, when it is not one this channel carries.
Ref<AppleEvent> decodeRequest(const std::string& payload, std::string& why) {
    const auto request = nlohmann::json::parse(payload, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        why = "is not a JSON object";
        return nullptr;
    }
    for (const auto& [key, value] : request.items())
        if (key != "event" && key != "files") {
            why = "has the unknown key \"" + key + "\"";
            return nullptr;
        }
    const auto event = request.find("event");
    const auto files = request.find("files");
    if (event != request.end() && *event == "rapp" && files == request.end())
        return AppleEvent::reopenApplication();
    if (event == request.end() || *event != "odoc" || files == request.end() || !files->is_array() ||
        files->empty() || files->size() > kMaxFiles ||
        !std::all_of(files->begin(), files->end(), isAcceptablePath)) {
        why = "is neither \"rapp\" nor \"odoc\" with a list of absolute paths";
        return nullptr;
    }
    std::vector<String> paths;
    for (const auto& file : *files)
        paths.emplace_back(file.get<std::string>());
    return AppleEvent::openDocuments(paths);
}

std::uint32_t lengthOf(const std::string& header) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length = length << 8 | static_cast<unsigned char>(header[static_cast<std::size_t>(i)]);
    return length;
}

enum class Delivery { Delivered, NoInstance, NoAnswer };

Delivery deliver(const std::filesystem::path& socketPath, const std::vector<String>& files) {
    const auto address = addressOf(socketPath);
    if (!address)
        return Delivery::NoInstance;
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.isValid() ||
        ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return Delivery::NoInstance;
    if (!peerIsSameUser(fd.get())) {
        log("the process at " + socketPath.string() + " is another user's");
        return Delivery::NoAnswer;
    }
    const std::string message = encodeRequest(files);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
    for (std::size_t sent = 0; sent < message.size();) {
        if (!waitFor(fd.get(), POLLOUT, deadline))
            return Delivery::NoAnswer;
        const auto written = ::send(fd.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR)
            return Delivery::NoAnswer;
        sent += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    char answer = 0;
    if (!waitFor(fd.get(), POLLIN, deadline) || ::recv(fd.get(), &answer, 1, 0) != 1 || answer != kAccepted)
        return Delivery::NoAnswer;
    return Delivery::Delivered;
}

// One request being read; it deletes itself when done.
class Connection final : public QObject {
public:
    Connection(FileDescriptor fd, const SingleInstance::Receiver& receiver, QObject* parent)
        : QObject(parent)
        , m_fd(std::move(fd))
        , m_receiver(receiver)
        , m_notifier(m_fd.get(), QSocketNotifier::Read, this) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readAvailable(); });
        QTimer::singleShot(kTimeoutMilliseconds, this, [this] { drop("stalled"); });
    }

private:
    void readAvailable() {
        std::array<char, 16384> chunk {};
        const auto count = ::recv(m_fd.get(), chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count <= 0)
            return drop("ended before its request was complete");
        m_buffer.append(chunk.data(), static_cast<std::size_t>(count));
        if (m_buffer.size() < 4)
            return;
        const std::uint32_t length = lengthOf(m_buffer);
        if (length > kMaxMessage)
            return drop("sent a request of " + std::to_string(length) + " bytes");
        if (m_buffer.size() >= 4 + static_cast<std::size_t>(length))
            take(m_buffer.substr(4, length));
    }

    void take(const std::string& payload) {
        std::string why;
        auto event = decodeRequest(payload, why);
        if (!event)
            return drop("sent a request that " + why);
        ::send(m_fd.get(), &kAccepted, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        finish();
        runReportingExceptions([&] { m_receiver(event); });
    }

    void drop(const std::string& why) {
        log("dropped a later launch that " + why);
        finish();
    }

    void finish() {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    FileDescriptor m_fd;
    const SingleInstance::Receiver& m_receiver;
    QSocketNotifier m_notifier;
    std::string m_buffer;
};

class LockFile {
public:
    explicit LockFile(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (m_fd.isValid())
            ::flock(m_fd.get(), LOCK_EX);
    }

private:
    FileDescriptor m_fd;
};

} // namespace

class SingleInstance::Server final : public QObject {
public:
    Server(FileDescriptor fd, Receiver receiver)
        : m_fd(std::move(fd))
        , m_receiver(std::move(receiver))
        , m_notifier(m_fd.get(), QSocketNotifier::Read, this) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    }

private:
    void acceptAll() {
        while (m_connections < kMaxConnections) {
            FileDescriptor peer(::accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (!peer.isValid()) {
                const int error = errno;
                if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM)
                    backOff(error);
                return;
            }
            m_shortageLogged = false;
            if (!peerIsSameUser(peer.get())) {
                log("refused a connection from another user");
                continue;
            }
            auto* connection = new Connection(std::move(peer), m_receiver, this);
            ++m_connections;
            connect(connection, &QObject::destroyed, this, [this] {
                --m_connections;
                updateListening();
            });
        }
        updateListening();
    }

    void backOff(int error) {
        if (!std::exchange(m_shortageLogged, true))
            log(std::string("cannot take a later launch for now: ") + std::strerror(error));
        m_backingOff = true;
        updateListening();
        QTimer::singleShot(kBackOffMilliseconds, this, [this] {
            m_backingOff = false;
            updateListening();
        });
    }

    void updateListening() { m_notifier.setEnabled(!m_backingOff && m_connections < kMaxConnections); }

    FileDescriptor m_fd;
    Receiver m_receiver;
    QSocketNotifier m_notifier;
    int m_connections = 0;
    bool m_backingOff = false;
    bool m_shortageLogged = false; // once per shortage, not at every try
};

SingleInstance::SingleInstance(std::filesystem::path socketPath, Receiver receiver)
    : m_socketPath(std::move(socketPath))
    , m_receiver(std::move(receiver)) {}

SingleInstance::~SingleInstance() {
    if (m_server) {
        m_server.reset();
        ::unlink(m_socketPath.c_str());
    }
}

std::filesystem::path SingleInstance::socketPathFor(const String& identity) {
    std::string name;
    for (char c : identity.str().substr(0, 64))
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder =
        runtime && *runtime == '/' && isPrivateFolder(runtime)
            ? std::filesystem::path(runtime)
            : std::filesystem::path(
                  QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString());
    return folder / (name + ".instance");
}

bool SingleInstance::claim(const std::vector<String>& files) {
    const auto address = addressOf(m_socketPath);
    if (!address || !isPrivateFolder(m_socketPath.parent_path())) {
        log("cannot use " + m_socketPath.string() + ": its name is too long or its folder is not private");
        return true;
    }
    // Launches that start together take turns, so only one of them becomes the running instance.
    LockFile lock(m_socketPath.string() + ".lock");
    switch (deliver(m_socketPath, files)) {
    case Delivery::Delivered:
        return false;
    case Delivery::NoAnswer:
        log("the running instance did not answer; this one runs on its own");
        return true;
    case Delivery::NoInstance:
        break;
    }
    struct stat status {};
    if (lstat(m_socketPath.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
        ::unlink(m_socketPath.c_str());
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.isValid() ||
        ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(m_socketPath.c_str(), 0600) != 0 || ::listen(fd.get(), 16) != 0) {
        log("cannot listen at " + m_socketPath.string() + ": " + std::strerror(errno));
        return true;
    }
    m_server = std::make_unique<Server>(std::move(fd), m_receiver);
    return true;
}

bool SingleInstance::isListening() const {
    return m_server != nullptr;
}

bool SingleInstance::forward(const std::filesystem::path& socketPath, const std::vector<String>& files) {
    return deliver(socketPath, files) == Delivery::Delivered;
}

} // namespace rendo
