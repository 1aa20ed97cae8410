#include "platform/rendo/system/Shell.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/system/CommandLine.h"
#include "platform/rendo/system/MainThreadTimers.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <map>
#include <mutex>

namespace rendo {

namespace {

constexpr int kNotFound = 127;
constexpr int kCannotRun = 126;

std::mutex s_substitutesLock;
std::map<std::filesystem::path, std::filesystem::path> s_substitutes;

// Paths come from the caller and may be too long or run into a loop of links: such a path is not
// there, never a filesystem_error.
bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

QString programToRun(const String& program) {
    const std::filesystem::path path(program.str());
    if (path.is_absolute() && !pathExists(path)) {
        std::lock_guard lock(s_substitutesLock);
        if (auto found = s_substitutes.find(path); found != s_substitutes.end())
            return QString::fromStdString(found->second.string());
    }
    return detail::toQString(program);
}

bool programExists(const QString& program) {
    if (program.contains('/'))
        return pathExists(program.toStdString());
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// A C string ends at NUL, so a word holding one would reach the program cut short.
void requireNoNul(const String& word, const char* what) {
    if (word.str().find('\0') != std::string::npos)
        throw InvalidArgumentException(std::string("Shell.Execute: the ") + what +
                                       " holds a NUL character, which no program can be given.");
}

} // namespace

Shell::Shell() = default;

Shell::~Shell() {
    if (m_process)
        m_process->kill();
    releaseProcess();
}

void Shell::setMode(Modes mode) {
    if (mode != Modes::Synchronous && mode != Modes::Asynchronous)
        throw InvalidArgumentException("A shell's mode must be Synchronous (0) or Asynchronous (1), not " +
                                       std::to_string(static_cast<int>(mode)) + ".");
    m_mode = mode;
}

void Shell::Execute(const String& commandLine) {
    std::vector<String> words = splitCommandLine(commandLine);
    const String program = words.front();
    words.erase(words.begin());
    Execute(program, words);
}

void Shell::Execute(const String& program, const std::vector<String>& arguments) {
    if (program.IsEmpty())
        throw InvalidArgumentException("Shell.Execute needs a program to run.");
    requireNoNul(program, "program");
    for (const String& argument : arguments)
        requireNoNul(argument, "argument");
    if (IsRunning())
        throw UnsupportedOperationException("The shell is still running " +
                                            m_process->program().toStdString() + ".");
    m_result = String();
    m_unreadFrom = 0;
    m_errorCode = 0;
    if (m_mode == Modes::Synchronous)
        runSynchronously(program, arguments);
    else
        runAsynchronously(program, arguments);
}

String Shell::ReadAll() {
    const std::string& bytes = m_result.bytes();
    String unread(bytes.substr(m_unreadFrom));
    m_unreadFrom = bytes.size();
    return unread;
}

void Shell::Close() {
    if (m_process)
        m_process->kill();
}

void Shell::registerSubstitute(const std::filesystem::path& program,
                               const std::filesystem::path& executable) {
    if (!program.is_absolute())
        throw InvalidArgumentException("A substitute stands in for an absolute program path, not \"" +
                                       program.string() + "\".");
    std::lock_guard lock(s_substitutesLock);
    s_substitutes.insert_or_assign(program, executable);
}

void Shell::unregisterSubstitute(const std::filesystem::path& program) {
    std::lock_guard lock(s_substitutesLock);
    s_substitutes.erase(program);
}

void Shell::start(QProcess& process, const String& program, const std::vector<String>& arguments) {
    QStringList list;
    for (const String& argument : arguments)
        list << detail::toQString(argument);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(programToRun(program), list);
}

void Shell::runSynchronously(const String& program, const std::vector<String>& arguments) {
    QProcess process;
    start(process, program, arguments);
    process.waitForFinished(-1);
    finish(process);
}

void Shell::runAsynchronously(const String& program, const std::vector<String>& arguments) {
    detail::requireMainThread("An asynchronous Shell");
    m_process = new QProcess(QCoreApplication::instance());
    m_keepAlive = weak_from_this().lock();
    QObject::connect(m_process, &QProcess::readyReadStandardOutput, m_process, [this] {
        runReportingExceptions([this] {
            collectOutput(*m_process);
            onDataAvailable();
        });
    });
    QObject::connect(m_process, &QProcess::finished, m_process, [this] { ended(); });
    QObject::connect(m_process, &QProcess::errorOccurred, m_process, [this](QProcess::ProcessError error) {
        // A program that never started sends no finished signal; end at the next turn of the loop,
        // so Completed never runs inside Execute.
        if (error == QProcess::FailedToStart)
            QMetaObject::invokeMethod(
                m_process, [this] { ended(); }, Qt::QueuedConnection);
    });
    start(*m_process, program, arguments);
}

void Shell::collectOutput(QProcess& process) {
    const QByteArray bytes = process.readAll();
    m_result += String(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void Shell::finish(QProcess& process) {
    collectOutput(process);
    if (process.error() == QProcess::FailedToStart) {
        m_errorCode = programExists(process.program()) ? kCannotRun : kNotFound;
        m_result +=
            String(process.program().toStdString() + ": " + process.errorString().toStdString() + "\n");
    } else {
        m_errorCode = process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
    }
}

void Shell::ended() {
    finish(*m_process);
    releaseProcess();
    // Last: the shell may go with this reference or in the handler.
    auto keepAlive = std::move(m_keepAlive);
    runReportingExceptions([this] { onCompleted(); });
}

void Shell::releaseProcess() {
    if (!m_process)
        return;
    // Later: this may run inside one of the process's own signals.
    m_process->disconnect();
    std::exchange(m_process, nullptr)->deleteLater();
}

} // namespace rendo
