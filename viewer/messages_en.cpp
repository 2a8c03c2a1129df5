// The English edition's texts (LSTWRAP.OVL).
#include "viewer/message_checks.h"
#include "viewer/messages.h"
#include "viewer/title_texts.h"

namespace viewer {

using namespace shared_texts;

constexpr Messages kMessages = {
    .startPrompt = msg("Press <ENTER> to continue .."),
    .notEnoughMemory = msg("Not enough memory !"),
    .fileNotFound = msg("The file : 'ALLFILES.EXE' was not found !"),
    .fileDamaged = msg("EXE-File has been tampered with !"),
    .failureNumber = msg("Unknown failure nr. "),
    .noAreas = msg("No areas found in ALLFILES.EXE !"),

    .menuTitle = msg("Choose Area :"),
    .menuStatus = msg("F1 - Help, Esc - End, Use cursorkeys to move and Enter to choose"),

    .searching = msg("Please wait, searching "),
    .viewStatus = msg("F1 - Help, Esc - Menu."),

    .helpTitle = msg("Help with the keys to use"),
    .menuHelp =
        {
            msg("Arrow Up   - up one area"),
            msg("Arrow Down - down one area"),
            msg("Page Up    - up 15 area's"),
            msg("Page Down  - down 15 area's"),
            msg("Home       - to the first area"),
            msg("End        - to the last area"),
            msg("Enter      - view current area"),
            msg("Esc        - quit to dos"),
        },
    .menuHelpPrompt = msg("Press any key to return to the menu !"),
    .viewHelp =
        {
            msg("Arrow Up   - up one line"),
            msg("Arrow Down - down one line"),
            msg("Page Up    - up one page"),
            msg("Page Down  - down one page"),
            msg("Home       - to the first page"),
            msg("End        - to the last page"),
            msg("Esc        - back to the menu"),
        },
    .viewHelpPrompt = msg("Press any key to return to viewing !"),

    .creditHeading = kCreditHeading,
    .firstCredit = kFirstCredit,
    .secondCredit = kSecondCredit,
    .thirdCreditStart = kThirdCreditStart,
    .thirdCreditRest = kThirdCreditRest,
    .plateName = kPlateName,
    .dedication = {kDedicationFirst, kDedicationSecond, kDedicationThird},
    .slogan = kSlogan,

    .siteLine = kSiteLine,
    .supportLine = msg("                    'Distribution and support site of Brannholt'"),
    .networksHeading = msg("                               Echomail nets:"),
    .networks = {kNetworkKestrel, kNetworkTidemoor, kNetworkQuill, kNetworkLantern,
                 kNetworkBrakke, kNetworkOrchard, kNetworkHeron, kNetworkSlatewick,
                 kNetworkFenlight},
    .greeting = msg("Greetings from the Brannholt crew: Oskel, Varine, Tebbo and Grimmert !"),
    .farewellPrompt = msg("Press any key to return to DOS !"),
};

static_assert(wellFormed(kMessages), "a text does not fit its place on the screen");

}  // namespace viewer
