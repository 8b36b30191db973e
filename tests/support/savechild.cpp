// Saves ever newer generations of one file, until it is killed or has made the saves asked for; prints each
// generation as its save starts. After each save the file must hold that generation or another process's,
// whole: never an earlier one of its own.
#include "platform/files.h"
#include "savegenerations.h"

#include <climits>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const std::string path = argv[1];
    const auto first = static_cast<unsigned>(std::stoul(argv[2]));
    const unsigned end = argc == 4 ? first + static_cast<unsigned>(std::stoul(argv[3])) : UINT_MAX;
    std::string found;
    for (unsigned generation = first; generation != end; ++generation)
    {
        std::printf("%u\n", generation);
        std::fflush(stdout);
        if (!platform::WriteFileSafely(path, savegenerations::Contents(generation)))
            return 1;
        platform::ReadFile(path, found);
        const std::optional<unsigned> saved = savegenerations::WholeGeneration(found);
        if (!saved || (*saved >= first && *saved < end && *saved != generation))
        {
            std::fprintf(stderr, "saved generation %u, the file holds %s\n", generation,
                         saved ? std::to_string(*saved).c_str() : "no whole one");
            return 3;
        }
    }
    return 0;
}
