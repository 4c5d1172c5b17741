#include "Statistics.h"

#include "CountUp.h"
#include "SysUtils.h"
#include "TextFile.h"

#include <cstddef>

namespace {

const std::string StatFileName = "stat.txt";

// Far above any line that belongs in the file: a count takes at most 11 characters, and blanks
// before it stay. Anyone who may make names in the file's folder can put an endless line there (a
// sparse file of gigabytes takes no room), so a longer line is refused before it costs memory or
// time, and its error shows only its first ShownBytes bytes, then "…".
constexpr std::size_t MaxLineBytes = 4096;
constexpr std::size_t ShownBytes = 32;
const std::string Ellipsis = "\x85"; // "…" in Windows-1251

} // namespace

void LoadStatistics(TStats& Stats, TFileOrigin& StatsFile)
{
    TextFile F;
    F.AssignFile(StatFileName);
    if (!Stats[1].empty())
        return;
    // Read under the rule that the count writes it by, so that nothing is loaded from where it
    // may not be written back.
    F.Reset(TextFile::TFollow::AsRewrite);
    TStats Loaded;
    for (int K = 1; K <= StatLines; ++K)
        if (!F.ReadLn(Loaded[K], MaxLineBytes))
            throw InvalidInteger(Loaded[K].substr(0, ShownBytes) + Ellipsis);
    F.Close();
    Stats = Loaded;
    StatsFile = F.FileOrigin();
}

void CountGame(TStats& Stats, TFileOrigin& StatsFile, int Line)
{
    Stats[Line] = CountUp(Stats[Line]);
    TextFile F;
    F.AssignFile(StatFileName);
    // The lines loaded go only where no one else can read them who could not read the file they
    // came from: someone who may remove or rename names in the folder may have put anything under
    // "stat.txt" since.
    F.Rewrite(StatsFile);
    for (int I = 1; I <= StatLines; ++I)
        F.WriteLn(Stats[I]);
    F.Close();
    StatsFile = F.FileOrigin();
}
