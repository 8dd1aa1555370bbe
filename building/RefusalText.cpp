/*
 * Gives each refusal its fixed sentence; None leaves the switch for the empty string.
 */
#include "RefusalText.h"

const char* RefusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NoTemplate:
        return "Не установлен ни один шаблон";
    case Refusal::TooManySegments:
        return "Слишком много сегментов";
    }
    return "";
}
