/*
 * Tracks refused files by normalised path, together with the size and write time each had when it
 * was refused. A taken file is forgotten. IsRefusedUnchanged compares a fresh stamp with the
 * stored one.
 */
#include "refusedfiles.h"

#include <system_error>

void RefusedFiles::Note(const std::string& path, bool taken)
{
    if (taken)
        files_.erase(Key(path));
    else
        files_.insert_or_assign(Key(path), StampOf(path));
}

bool RefusedFiles::IsRefused(const std::string& path) const
{
    return files_.contains(Key(path));
}

bool RefusedFiles::IsRefusedUnchanged(const std::string& path) const
{
    const auto found = files_.find(Key(path));
    return found != files_.end() && found->second == StampOf(path);
}

std::string RefusedFiles::Key(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

RefusedFiles::Stamp RefusedFiles::StampOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    // A missing or unreadable file stamps as the earliest time with size zero, so a file missing
    // both times counts as unchanged.
    if (error)
        return {std::filesystem::file_time_type::min(), 0};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return {time, error ? 0 : size};
}
