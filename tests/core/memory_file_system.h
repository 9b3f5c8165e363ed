/*
 * Carries out the FileSystem calls of a save on strings and sets instead of a real disk.
 * MemoryFileSystem answers questions about a target from the Disk and hands out MemoryFile
 * objects. A temporary's content reaches Disk::files only through replace, while a rewrite in
 * place shows there at once. The Disk belongs to the test and must outlive both classes, which
 * keep references to it.
 */
#pragma once

#include "runtime/core/file_saving.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

// The save policy's file system calls over files in memory, with the faults
// a test asks for.
namespace qqam::testing {

// The three errors differ, so a test can tell from the result which step failed.
inline const std::error_code kWriteFailed = std::make_error_code(std::errc::no_space_on_device);
inline const std::error_code kReplaceFailed = std::make_error_code(std::errc::io_error);
inline const std::error_code kNoNewFiles = std::make_error_code(std::errc::permission_denied);

// Files in memory, with the faults a test asks for.
struct Disk {
    std::map<FilePath, std::string> files;
    std::set<FilePath> folders;
    // Has an effect only for paths that are in files too.
    std::set<FilePath> readOnly;
    std::set<FilePath> others; // neither file nor folder
    std::map<FilePath, Link> links;
    std::vector<Leftover> leftovers;
    Obstacle obstacle = Obstacle::None;
    std::error_code writeFails;
    std::optional<std::size_t> writeBreaksAfter; // the next write stops there and fails
    std::error_code flushFails;
    std::error_code reserveFails;
    std::error_code replaceFails;
    std::vector<FilePath> removed;
    std::vector<FilePath> listed; // folders looked through for leftovers
    int temporariesOpened = 0;
};

// Works on a string it does not own. In a rewrite in place that is the value inside Disk::files,
// so the entry must stay while the file is open.
class MemoryFile final : public OpenFile {
public:
    MemoryFile(Disk& disk, std::string& content) : disk_(disk), content_(content) {}
    std::error_code write(Bytes data, std::uint64_t offset) override
    {
        // exchange clears the break, so the inner write stores its part instead of coming back
        // here without end.
        if (disk_.writeBreaksAfter) {
            // The first part reaches the disk before the fault, once.
            const std::size_t part = std::min(*std::exchange(disk_.writeBreaksAfter, std::nullopt), data.size());
            write(data.substr(0, part), offset);
            return kWriteFailed;
        }
        if (disk_.writeFails)
            return disk_.writeFails;
        // Grows but never shrinks, so an old tail stays behind shorter data until cut is called.
        if (content_.size() < offset + data.size())
            content_.resize(offset + data.size());
        content_.replace(offset, data.size(), data);
        return {};
    }
    std::error_code readAll(std::string& content) override
    {
        content = content_;
        return {};
    }
    std::error_code flush() override { return disk_.flushFails; }
    std::error_code reserve(std::uint64_t size) override
    {
        // The content grows even when an error is then reported, which leaves the caller bytes to
        // take back.
        content_.resize(std::max<std::size_t>(content_.size(), size), '\0'); // as posix_fallocate does
        return disk_.reserveFails;
    }
    std::error_code cut(std::uint64_t size) override
    {
        content_.resize(size);
        return {};
    }
    std::uint64_t size() override { return content_.size(); }
    std::string& content() { return content_; }

private:
    Disk& disk_;
    std::string& content_;
};

// A temporary's content lives with it and is gone unless it is placed.
class Temporary {
public:
    std::string content;
};

class MemoryFileSystem final : public FileSystem {
public:
    explicit MemoryFileSystem(Disk& disk) : disk_(disk) {}

    FilePath resolve(const FilePath& name) override { return name; }
    std::optional<Link> readLink(const FilePath& name) override
    {
        const auto link = disk_.links.find(name);
        return link == disk_.links.end() ? std::nullopt : std::optional(link->second);
    }
    TargetState inspect(const FilePath& target) override
    {
        // The order decides for a path in several sets. One found nowhere gets the default state
        // below.
        if (disk_.folders.contains(target))
            return {.standing = Standing::Folder};
        if (disk_.others.contains(target))
            return {.standing = Standing::Other, .writable = true};
        if (disk_.files.contains(target))
            return {.standing = Standing::File, .writable = !disk_.readOnly.contains(target)};
        return {};
    }
    Opened openTemporary(const FilePath&, bool) override
    {
        ++disk_.temporariesOpened;
        if (disk_.obstacle != Obstacle::None)
            return {nullptr, kNoNewFiles, disk_.obstacle};
        temporaries_.push_back(std::make_unique<Temporary>());
        return {std::make_unique<MemoryFile>(disk_, temporaries_.back()->content)};
    }
    Opened openInPlace(const FilePath& target) override
    {
        // at throws for a missing target, where operator[] would quietly create an empty file.
        return {std::make_unique<MemoryFile>(disk_, disk_.files.at(target))};
    }
    WriteResult replace(OpenFile& temporary, const FilePath& target) override
    {
        if (disk_.replaceFails)
            return {disk_.replaceFails};
        // The cast relies on the file being one that this class opened.
        disk_.files[target] = static_cast<MemoryFile&>(temporary).content();
        return {};
    }
    std::vector<Leftover> leftovers(const FilePath& folder) override
    {
        disk_.listed.push_back(folder);
        return disk_.leftovers;
    }
    void remove(const FilePath& path) override { disk_.removed.push_back(path); }
    std::error_code refusal(Refusal reason) const override
    {
        return std::make_error_code(reason == Refusal::Folder ? std::errc::is_a_directory
                                                              : std::errc::read_only_file_system);
    }

private:
    Disk& disk_;
    // Held by pointer, because open files refer to the content inside and a growing vector would
    // move the objects.
    std::vector<std::unique_ptr<Temporary>> temporaries_;
};

} // namespace qqam::testing
