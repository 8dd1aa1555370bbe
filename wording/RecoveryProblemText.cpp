#include "RecoveryProblemText.h"

#include "DesignProblemText.h"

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
    case Kind::File:
        return problem.reason;
    case Kind::DocumentGone:
        return "узор принадлежал файлу «" + problem.document + "», которого нет и который не назван как узор";
    case Kind::DocumentNotDesign:
        return "узор принадлежал файлу «" + problem.document + "», а это не узор: " + DesignProblemText(problem.design);
    }
    return {};
}
