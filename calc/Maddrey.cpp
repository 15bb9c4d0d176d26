#include "Maddrey.h"

#include "DecimalText.h"
#include "Format.h"

namespace medcalc {

Outcome CalculateMaddrey(std::u16string_view patientTimeText, std::u16string_view normalTimeText,
                         std::u16string_view bilirubinText, char16_t separator) {
    return RunStrict({kIndexMedrei}, {patientTimeText, normalTimeText, bilirubinText}, [&](Outcome& out) {
        const Extended patientTime(ReadEntry(patientTimeText, separator));
        const Extended normalTime(ReadEntry(normalTimeText, separator));
        const Extended timeTerm = (patientTime - normalTime) * Extended(4.6L);
        const Extended bilirubin(ReadEntry(bilirubinText, separator));
        const Extended index = bilirubin / Extended(17.1L) + timeTerm;
        out.Write(kIndexMedrei, FormatFixed(index.Value(), 5, 1, separator));
        out.kind = OutcomeKind::Result;
    });
}

}  // namespace medcalc
