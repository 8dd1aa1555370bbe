#include "RecoveryProblemText.h"

#include "DesignProblemText.h"

#include <cstring>

namespace {

// The system's reason after a colon, or nothing where it gave none.
std::string Reason(int error) { return error == 0 ? std::string() : std::string(": ") + std::strerror(error); }

}  // namespace

std::string RecoveryProblemText(const RecoveryProblem& problem) {
    using Kind = RecoveryProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::Design:
        return DesignProblemText(problem.design);
    case Kind::NoDocument:
        return "нет поля «document»";
    case Kind::NoSaved:
        return "нет поля «saved»";
    case Kind::DocumentNotName:
        return "поле «document» не имя файла";
    case Kind::SavedDesign:
        return "в поле «saved»: " + DesignProblemText(problem.design);
    case Kind::FileIsLink:
        return "это ссылка, а не файл";
    case Kind::FileNotRegular:
        return "это не обычный файл, а папка, устройство или канал";
    case Kind::FileOfOtherUser:
        return "файл принадлежит другому пользователю";
    case Kind::FileCannotOpen:
        return "файл не открывается" + Reason(problem.error);
    case Kind::FileCannotRead:
        return "файл не читается" + Reason(problem.error);
    case Kind::DocumentGone:
        return "узор принадлежал файлу «" + problem.document + "», которого нет и который не назван как узор";
    case Kind::DocumentNotDesign:
        return "узор принадлежал файлу «" + problem.document + "», а это не узор: " + DesignProblemText(problem.design);
    }
    return {};
}
