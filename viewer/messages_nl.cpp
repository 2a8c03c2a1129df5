// The Dutch edition's texts (LSTWRAP.OV2).
#include "viewer/message_checks.h"
#include "viewer/messages.h"
#include "viewer/title_texts.h"

namespace viewer {

using namespace shared_texts;

constexpr Messages kMessages = {
    .startPrompt = msg("Druk op <ENTER> om door te gaan .."),
    .notEnoughMemory = msg("Beschikbaar geheugen is niet toereikend !"),
    .fileNotFound = msg("De file : 'ALLFILES.EXE' is niet gevonden !"),
    .fileDamaged = msg("Er is wat met ALLFILES.EXE gebeurd !"),
    .failureNumber = msg("Onbekende fout nr. "),
    .noAreas = msg("Geen area's gevonden in ALLFILES.EXE !"),

    .menuTitle = msg("Kies Area :"),
    .menuStatus =
        msg("F1 - Hulp, Esc - Einde, Gebruik cursortoetsen om te kiezen en Enter om te kijken"),

    .searching = msg("Even geduld a.u.b., ik zoek "),
    .viewStatus = msg("F1 - Hulp, Esc - Menu."),

    .helpTitle = msg("De te gebruiken toetsen :"),
    .menuHelp =
        {
            msg("Pijl omhoog - een area terug"),
            msg("Pijl omlaag - een area verder"),
            msg("Page Up     - 15 area's terug"),
            msg("Page Down   - 15 area's verder"),
            msg("Home        - naar de eerste area"),
            msg("End         - naar de laatste area"),
            msg("Enter       - bekijk de huidige area"),
            msg("Esc         - terug naar DOS"),
        },
    .menuHelpPrompt = msg("Druk op een toets om terug te keren naar het menu"),
    .viewHelp =
        {
            msg("Pijl omhoog - een regel terug"),
            msg("Pijl omlaag - een regel verder"),
            msg("Page Up     - een pagina terug"),
            msg("Page Down   - een pagina verder"),
            msg("Home        - naar de eerste pagina"),
            msg("End         - naar de laatste pagina"),
            msg("Esc         - terug naar het menu"),
        },
    .viewHelpPrompt = msg("Druk op een toets om terug te keren naar het bekijken !"),

    .creditHeading = kCreditHeading,
    .firstCredit = kFirstCredit,
    .secondCredit = kSecondCredit,
    .thirdCreditStart = kThirdCreditStart,
    .thirdCreditRest = kThirdCreditRest,
    .plateName = kPlateName,
    .dedication = {kDedicationFirst, kDedicationSecond, kDedicationThird},
    .slogan = kSlogan,

    .siteLine = kSiteLine,
    .supportLine = msg("                    'Distributie- en supportsite van Brannholt'"),
    .networksHeading = msg("                              Echomail netten:"),
    .networks = {kNetworkKestrel, kNetworkTidemoor, kNetworkQuill, kNetworkLantern,
                 kNetworkBrakke, kNetworkOrchard, kNetworkHeron, kNetworkSlatewick,
                 kNetworkFenlight},
    .greeting = msg("Groeten van de Brannholt-ploeg: Oskel, Varine, Tebbo en Grimmert !"),
    .farewellPrompt = msg("Druk op een toets om terug te keren naar DOS!"),
};

static_assert(wellFormed(kMessages), "a text does not fit its place on the screen");

}  // namespace viewer
