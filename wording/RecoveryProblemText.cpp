/*
 * Words two sorts of problem as one line of text: a recovery file that cannot be offered, and
 * unsaved work that is not kept. Each function switches on the problem's kind, looks the Russian
 * source up through Translated and, where the text has a %1, puts the details in with Filled. A
 * design's own problem is worded by DesignProblemText and either returned as it is or set inside a
 * longer line.
 */
#include "RecoveryProblemText.h"

#include "DesignProblemText.h"
#include "Words.h"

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
        return Translated("Wording", "нет поля «document»");
    case Kind::NoSaved:
        return Translated("Wording", "нет поля «saved»");
    case Kind::DocumentNotName:
        return Translated("Wording", "поле «document» не имя файла");
    case Kind::SavedDesign:
        // The lookup comes before the filling, since the catalogue knows the text with its %1
        // still in place.
        return Filled(Translated("Wording", "в поле «saved»: %1"), {DesignProblemText(problem.design)});
    case Kind::FileIsLink:
        return Translated("Wording", "это ссылка, а не файл");
    case Kind::FileNotRegular:
        return Translated("Wording", "это не обычный файл, а папка, устройство или канал");
    case Kind::FileOfOtherUser:
        return Translated("Wording", "файл принадлежит другому пользователю");
    case Kind::FileCannotOpen:
        // With error 0 the line ends here, without a colon.
        return Translated("Wording", "файл не открывается") + Reason(problem.error);
    case Kind::FileCannotRead:
        return Translated("Wording", "файл не читается") + Reason(problem.error);
    case Kind::DocumentGone:
        return Filled(Translated("Wording", "узор принадлежал файлу «%1», которого нет и который не назван как узор"),
                      {problem.document});
    case Kind::DocumentNotDesign:
        // Filled makes one pass, so a document named "a%2" keeps its %2 and the design's line goes
        // in only once.
        return Filled(Translated("Wording", "узор принадлежал файлу «%1», а это не узор: %2"),
                      {problem.document, DesignProblemText(problem.design)});
    }
    return {};
}

std::string KeepingProblemText(const KeepingProblem& problem) {
    using Kind = KeepingProblem::Kind;
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::NoStateHome:
        return Translated("Wording", "не задана ни XDG_STATE_HOME, ни HOME");
    case Kind::NoLocalAppData:
        return Translated("Wording", "не найдена папка LOCALAPPDATA");
    case Kind::CannotMakeFolder:
        return Translated("Wording", "папку не удаётся создать");
    case Kind::FolderIsLink:
        return Translated("Wording", "на её месте ссылка, а не папка");
    case Kind::NotFolder:
        return Translated("Wording", "на её месте не папка");
    case Kind::OtherUsersFolder:
        return Translated("Wording", "папка принадлежит другому пользователю");
    case Kind::OthersMayWrite:
        return Translated("Wording", "в папку могут писать другие пользователи");
    case Kind::OthersMayReplace:
        return Translated("Wording", "папка лежит там, где другие пользователи могут её подменить");
    case Kind::SystemRefused:
        // A nonzero error number wins over the reason; neither goes through Translated.
        return problem.error != 0 ? std::strerror(problem.error) : problem.reason;
    case Kind::EveryNumberTaken:
        // The temporary string of digits lives until Filled has returned, so the view of it holds.
        return Filled(Translated("Wording", "заняты все %1 номеров окон"), {std::to_string(problem.count)});
    }
    return {};
}
