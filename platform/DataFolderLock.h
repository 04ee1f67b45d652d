#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// An exclusive hold on a data folder, so that two programs never write one record over the
// other's: the game holds it while it runs, the save tool while it imports. It is a flock() on
// `folder/glumhop.lock`, which holds the holder's process id; the kernel lets go of it when the
// process ends, however it ends, so a stale file never blocks anyone.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "glumhop.lock";

    // Takes the lock without waiting. Null when another holder has it (`error` then names its
    // process) or when the lock file cannot be made. A lock file that is not a regular file is
    // first kept aside as glumhop.lock.corrupt-<UTC time>.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
