// One run's hold on one learner's files, so that any number of lexi can share a data folder: a
// school's file server, many machines. Whoever holds a learner's lock may practise, change
// settings and write that learner's files; everyone else may only look, and is told which
// machine has the learner open.
//
// The lock is an fcntl record lock on a hidden host file beside the learner's files (".STEM.lock"
// in the data folder, no DOS name, so no program of the system ever sees it). Record locks hold
// over NFS and SMB, where flock may not, and the system drops them with the process that held
// them, so a crash or a kill never leaves a learner locked. The holder writes its host name into
// the file for the others to show.
//
// Within one run, locks are shared: taking a learner this run already holds gives another handle
// on the same lock, which stays until the last handle goes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc.h"

namespace menu {

class LearnerLock {
  public:
    LearnerLock() = default;
    LearnerLock(LearnerLock&&) noexcept = default;
    LearnerLock& operator=(LearnerLock&&) noexcept = default;
    LearnerLock(const LearnerLock&) = delete;
    LearnerLock& operator=(const LearnerLock&) = delete;
    ~LearnerLock() = default;

    bool held() const { return entry_ != nullptr; }
    void Release() { entry_.reset(); }

    // The open lock file; only TakeLearnerLock makes one.
    struct Entry;
    explicit LearnerLock(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

  private:
    std::shared_ptr<Entry> entry_;
};

struct LockAttempt {
    LearnerLock lock;  // held when the learner is this run's now
    // When not: the host name of the machine that has the learner open (empty when it has not
    // said yet, in the moment after it took the lock).
    std::string holder;

    bool taken() const { return lock.held(); }
};

// Takes the lock of the learner whose files `user_name` names (its first 8 characters, without
// regard to case) in `data_directory` (a DOS prefix such as "C:\"). A folder that cannot hold a
// lock file (read-only, or a file system without record locks) takes no writes from anyone
// either: the lock is then granted without guarding anything.
LockAttempt TakeLearnerLock(platform::Pc& pc, const std::string& data_directory,
                            std::string_view user_name);

// The host name of the machine that holds the learner's lock when it is another run's (empty
// text when that run has not written its name yet); nullopt when it is free or this run's.
std::optional<std::string> LearnerLockHolder(platform::Pc& pc, const std::string& data_directory,
                                             std::string_view user_name);

// "in use on HOST" (or "in use on another computer"), as the screens say it.
std::string InUseText(const std::string& holder);

// A short hold on the whole data folder, for the few steps that must not interleave between
// machines (a name checked and a new learner's files made, a new folder filled): others wait for
// it. Never held across a screen that waits for a person.
class FolderGuard {
  public:
    FolderGuard(platform::Pc& pc, const std::string& data_directory);
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;
    ~FolderGuard();

  private:
    int fd_ = -1;
};

// Keeps the lock past the end of the menu program, while the tutor or the processor runs for the
// learner in the same session; the next lock taken on the learner (the menu program come back)
// shares it, and then the kept one goes with KeepNoLearnerLock. One learner at a time.
void KeepLearnerLock(LearnerLock lock);
void KeepNoLearnerLock();

}  // namespace menu
