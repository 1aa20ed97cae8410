#pragma once

// One running instance of an application per user. A later launch hands its request to the running
// instance and ends: the documents it was given ("odoc" with their absolute paths) or, without
// documents, "rapp" (reopen). The running instance receives the request as an Apple event.
//
// The channel is a Unix stream socket in the user's private runtime folder ($XDG_RUNTIME_DIR when
// it is a folder of the user's that no one else may enter, else Qt's runtime folder), made
// readable by the user alone. Both ends ask the kernel who the peer is (SO_PEERCRED) and talk only
// to a process of the same user. A request is a 4-byte big-endian length and a JSON object,
// {"event":"odoc","files":["/abs/path",...]} or {"event":"rapp"}, at most 1 MiB and 10000 files of
// absolute paths; the running instance answers the byte "1" once it took the request. Anything else
// is dropped with a log line, and a peer that stalls is dropped after a few seconds. At most 16
// requests are read at a time (the others wait to be accepted), and when the process runs out of
// descriptors accepting pauses briefly instead of retrying at once.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace rendo {

class AppleEvent;

class SingleInstance {
public:
    using Receiver = std::function<void(const Ref<AppleEvent>&)>;

    // `receiver` gets each request on the main thread.
    SingleInstance(std::filesystem::path socketPath, Receiver receiver);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // The socket of the application named `identity` (its bundle identifier) for this user.
    static std::filesystem::path socketPathFor(const String& identity);

    // Becomes the running instance and answers True; or, when an instance runs already, hands it
    // `files` (made absolute) and answers False, and the caller ends. When no channel can be made,
    // logs why and answers True: the application then runs on its own.
    bool claim(const std::vector<String>& files);
    bool isListening() const;

    // Sends the request to the instance at `socketPath`; answers whether it took it.
    static bool forward(const std::filesystem::path& socketPath, const std::vector<String>& files);

private:
    class Server;

    std::filesystem::path m_socketPath;
    Receiver m_receiver;
    std::unique_ptr<Server> m_server;
};

} // namespace rendo
