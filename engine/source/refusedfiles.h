#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

// Files a reader refused (cut short, not the dialect, missing), each with its size and time of change then. A
// refused file is never written over, and one asked for again unchanged is refused again without reading it:
// scripts ask for their next level every frame until it comes.
class RefusedFiles
{
public:
    // Records the file as refused as it is now or, when it was taken, forgets it.
    void Note(const std::string& path, bool taken);
    bool IsRefused(const std::string& path) const;
    // Refused, and neither changed nor made since.
    bool IsRefusedUnchanged(const std::string& path) const;

private:
    struct Stamp
    {
        std::filesystem::file_time_type time;
        std::uintmax_t size;
        bool operator==(const Stamp&) const = default;
    };
    // One file, however its path is spelled.
    static std::string Key(const std::string& path);
    // A missing file has a stamp of its own.
    static Stamp StampOf(const std::string& path);

    std::unordered_map<std::string, Stamp> files_;
};
