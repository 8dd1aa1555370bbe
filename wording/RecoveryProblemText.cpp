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

std::string KeepingProblemText(const KeepingProblem& problem) {
    using Kind = KeepingProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::NoStateHome:
        return "не задана ни XDG_STATE_HOME, ни HOME";
    case Kind::NoLocalAppData:
        return "не найдена папка LOCALAPPDATA";
    case Kind::CannotMakeFolder:
        return "папку не удаётся создать";
    case Kind::FolderIsLink:
        return "на её месте ссылка, а не папка";
    case Kind::NotFolder:
        return "на её месте не папка";
    case Kind::OtherUsersFolder:
        return "папка принадлежит другому пользователю";
    case Kind::OthersMayWrite:
        return "в папку могут писать другие пользователи";
    case Kind::OthersMayReplace:
        return "папка лежит там, где другие пользователи могут её подменить";
    case Kind::SystemRefused:
        return problem.error != 0 ? std::strerror(problem.error) : problem.reason;
    case Kind::EveryNumberTaken:
        return "заняты все " + std::to_string(problem.count) + " номеров окон";
    }
    return {};
}
