// The texts of the title and farewell screens that both editions share:
// the credits, the plate, the dedication, the slogan and the network lines.
// Only the message tables include this.
#pragma once
#include "viewer/messages.h"

namespace viewer {
namespace shared_texts {

inline constexpr Message kCreditHeading = msg("  LSTWRAP v2.1a  -  all-files list viewer");
inline constexpr Message kFirstCredit = msg("  Written by Brannholt");
inline constexpr Message kSecondCredit = msg("  A list of every file area,");
inline constexpr Message kThirdCreditStart = msg("  ready to browse area by area,");
inline constexpr Message kThirdCreditRest = msg(" on any screen, at any hour.");
inline constexpr Message kPlateName = msg(" Brannholt Soft ");
inline constexpr Message kSlogan = msg("  Browse it all, offline! ");

inline constexpr Message kDedicationFirst =
    msg("     Dedicated to every caller who ever waited for a long download to finish,");
inline constexpr Message kDedicationSecond =
    msg("     to the sysops who kept their boards running through the night,");
inline constexpr Message kDedicationThird =
    msg("     and to the modems that sang their song before every connection.");

inline constexpr Message kSiteLine = msg("                             The Kelderhaven Board");

inline constexpr Message kNetworkKestrel = msg("                      KestrelMesh (HQ) - 951:1/0");
inline constexpr Message kNetworkTidemoor = msg("                   Tidemoor Net (NODE) - 952:310/4");
inline constexpr Message kNetworkQuill = msg("                       QuillNet (NODE) - 953:12/7");
inline constexpr Message kNetworkLantern = msg("                     Lanternway (NODE) - 954:4/2");
inline constexpr Message kNetworkBrakke = msg("                      Brakkenet (NODE) - 955:80/3");
inline constexpr Message kNetworkOrchard = msg("                    OrchardLink (NODE) - 956:21/9");
inline constexpr Message kNetworkHeron = msg("                     HeronWeave (NODE) - 957:5/5");
inline constexpr Message kNetworkSlatewick = msg("                  Slatewick Net (NODE) - 958:77/1");
inline constexpr Message kNetworkFenlight = msg("                   Fenlight Net (NODE) - 959:3/12");

}  // namespace shared_texts
}  // namespace viewer
