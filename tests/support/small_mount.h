// A real small or read-only disk for tests of full and read-only disks: a tmpfs mounted over a
// test's folder in a mount namespace of the test process alone (programs the test starts see it
// too), so nothing outside the test ever sees it and it goes when the process ends. It needs the
// right to mount (root, or a user namespace that grants it); without it the test is skipped and
// says why.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace lexi_test {

class SmallMount {
  public:
    // Mounts a tmpfs of `bytes` over `folder` (which must exist); ok() says whether it worked.
    SmallMount(const std::filesystem::path& folder, size_t bytes) : folder_(folder) {
        if (!PrivateMounts()) return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_not_ = "mount -t tmpfs: " + std::string(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallMount() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }

    // From now on the host refuses every change to the disk, as on a write-protected one.
    bool MakeReadOnly() {
        if (mounted_ &&
            mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0)
            return true;
        why_not_ = "remount read-only: " + std::string(std::strerror(errno));
        return false;
    }

  private:
    bool PrivateMounts() {
        static const std::string failure = [] {
            if (unshare(CLONE_NEWNS) != 0)
                return "unshare(CLONE_NEWNS): " + std::string(std::strerror(errno));
            // Mounts made here must not travel back to the host's namespace.
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "private mounts: " + std::string(std::strerror(errno));
            return std::string();
        }();
        why_not_ = failure;
        return failure.empty();
    }

    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_not_;
};

}  // namespace lexi_test
