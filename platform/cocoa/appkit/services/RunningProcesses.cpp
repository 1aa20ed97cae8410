#include "platform/cocoa/appkit/services/RunningProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace cocoa::services {

namespace {

// /proc/stat's btime: when the machine started, in seconds since 1970.
double bootTime() {
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : stat.readAll().split('\n'))
        if (line.startsWith("btime "))
            return line.mid(6).trimmed().toDouble();
    return 0;
}

} // namespace

// Field 22 of /proc/<pid>/stat counts clock ticks from boot; the fields after the command name
// (which may hold spaces) start after its closing parenthesis.
std::optional<double> launchTime(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = stat.readAll();
    QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return std::nullopt;
    return bootTime() + fields[kStartTimeAfterName].toDouble() / double(sysconf(_SC_CLK_TCK));
}

QString executableOf(pid_t pid) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

std::optional<ProcessFacts> processFacts(pid_t pid) {
    struct stat info {};
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    if (pid <= 0 || stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != getuid())
        return std::nullopt;
    std::optional<double> started = launchTime(pid);
    if (!started)
        return std::nullopt;
    return ProcessFacts { pid, executableOf(pid), *started };
}

std::vector<ProcessFacts> userProcesses() {
    std::vector<ProcessFacts> processes;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        pid_t pid = name.toInt(&isNumber);
        if (isNumber)
            if (std::optional<ProcessFacts> facts = processFacts(pid))
                processes.push_back(*facts);
    }
    return processes;
}

} // namespace cocoa::services
