// The command line's tests read its Russian texts: every run of the program speaks
// Russian, as on a Russian desktop, unless a test sets the locale's variables itself.
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

class RussianProgramRuns : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(name);
        qputenv("LANG", QByteArray("ru_RU.UTF-8"));
    }
};

const ::testing::Environment* const kRussian = ::testing::AddGlobalTestEnvironment(new RussianProgramRuns);

}  // namespace
