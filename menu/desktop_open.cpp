// Starting the desktop's viewer and printer for a document.
#include "menu/desktop_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace menu {
namespace {

// Where a local CUPS server listens; lp without one only fails later, in the background.
constexpr const char* kCupsSockets[] = {"/run/cups/cups.sock", "/var/run/cups/cups.sock"};

}  // namespace

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

DesktopActions AvailableDesktopActions() {
    DesktopActions actions;
    actions.open = OnPath("xdg-open");
    bool cups = std::getenv("CUPS_SERVER") != nullptr;
    std::error_code error;
    for (const char* socket : kCupsSockets) cups = cups || std::filesystem::exists(socket, error);
    actions.print = cups && OnPath("lp");
    return actions;
}

std::string StartDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return "nothing to start";
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The child only tells whether the program could be started: a pipe that closes on exec
    // carries the errno of a failed exec back.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0) {
        const int failure = errno;
        ::close(report[0]);
        ::close(report[1]);
        return std::strerror(failure);
    }
    if (child == 0) {
        // A grandchild runs the program, so that it belongs to init once the child has gone and
        // never becomes the menu's zombie.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        const int nowhere = ::open("/dev/null", O_RDWR);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDIN_FILENO);
            ::dup2(nowhere, STDOUT_FILENO);
            ::dup2(nowhere, STDERR_FILENO);
        }
        ::execvp(argv[0], argv.data());
        const int failure = errno;
        if (::write(report[1], &failure, sizeof failure) < 0) {
        }
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof failure))
        return arguments[0] + " could not be started: " + std::strerror(failure);
    return {};
}

}  // namespace menu
