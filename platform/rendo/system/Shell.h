#pragma once

// The framework's Shell: runs a program and collects its output. A program always runs from an
// argument vector, never through a shell; a command line is split by splitCommandLine, so quotes
// group words and ";", "|", "$()" and wildcards are plain characters.
//
// System tools that Linux lacks: when the program asked for is an absolute path that does not exist
// here ("/usr/bin/defaults") and a substitute is registered for that path, the substitute executable
// runs in its place with the same arguments.
//
// Synchronous mode (the default) returns when the program has ended. Asynchronous mode returns at
// once, raises DataAvailable as output arrives and Completed when the program has ended; it runs
// on the main thread only, and a shell made with New keeps itself alive until Completed has run, so
// its handlers may drop it. Synchronous runs work on any thread.
//
// After a run: Result is everything the program wrote to standard output and standard error, in
// the order written. ErrorCode (ExitCode is the same) is the program's exit status; -1 when a signal
// ended it; 127 when the program does not exist and 126 when it cannot be started (Result then says
// why).

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <filesystem>
#include <vector>

class QProcess;

namespace rendo {

class Shell : public Object {
public:
    enum class Modes { Synchronous = 0, Asynchronous = 1 };

    Event<void(), Shell> DataAvailable { this, "DataAvailable" };
    Event<void(), Shell> Completed { this, "Completed" };

    Shell();
    ~Shell() override;

    Modes Mode() const { return m_mode; }
    void setMode(Modes mode);

    // Splits `commandLine` into the program and its arguments (see splitCommandLine) and runs it.
    void Execute(const String& commandLine);
    void Execute(const String& program, const std::vector<String>& arguments);

    const String& Result() const { return m_result; }
    // Asynchronous mode: the output that arrived since the previous ReadAll.
    String ReadAll();
    int ErrorCode() const { return m_errorCode; }
    int ExitCode() const { return m_errorCode; }
    bool IsRunning() const { return m_process != nullptr; }
    // Ends the running program (asynchronous mode); Completed follows.
    void Close();

    // Runs `executable` whenever an absolute `program` path that does not exist is asked for.
    // InvalidArgumentException when `program` is not absolute.
    static void registerSubstitute(const std::filesystem::path& program,
                                   const std::filesystem::path& executable);
    static void unregisterSubstitute(const std::filesystem::path& program);

protected:
    virtual void onDataAvailable() { DataAvailable.raise(); }
    virtual void onCompleted() { Completed.raise(); }

private:
    void start(QProcess& process, const String& program, const std::vector<String>& arguments);
    void runSynchronously(const String& program, const std::vector<String>& arguments);
    void runAsynchronously(const String& program, const std::vector<String>& arguments);
    void collectOutput(QProcess& process);
    void finish(QProcess& process);
    void ended();
    void releaseProcess();

    Modes m_mode { Modes::Synchronous };
    String m_result;
    std::size_t m_unreadFrom { 0 };
    int m_errorCode { 0 };
    // The running asynchronous program; owned by the application object until released.
    QProcess* m_process { nullptr };
    Ref<Object> m_keepAlive;
};

} // namespace rendo
