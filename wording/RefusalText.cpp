/*
 * Gives a build refusal its translated sentence; None leaves the switch for the empty string at
 * the end.
 */
#include "RefusalText.h"

#include "Words.h"

std::string RefusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NoTemplate:
        return Translated("Wording", "Не установлен ни один шаблон");
    case Refusal::TooManySegments:
        return Translated("Wording", "Слишком много сегментов");
    }
    return {};
}
