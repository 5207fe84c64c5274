#include "startup/localization.h"

#include <gtest/gtest.h>

#include <chrono>

#include "startup/debug_settings.h"
#include "startup/startup_services.h"
#include "startup_test_support.h"

namespace qm {
namespace {

using engine::RValue;
using Level = StartupReportCapture::Line::Level;
using test::TempDataDirs;

const char* const kIni =
    "[localization]\n"
    "TraitMenu_Title = Trial {TRIAL_NUMBER}\n"
    "Twice = {X} and {X}\n"
    "Two = {A} of {B}\n"
    "Lines = first\\nsecond\n"
    "[other]\n"
    "Ignored = yes\n";

TEST(Localization, PlaceholdersAreFilledInOrder) {
    TempDataDirs dirs;
    dirs.put_included("localization/en.ini", kIni);
    ASSERT_TRUE(load_and_set_localization("en"));
    const Language& lang = *ActiveLanguage;
    EXPECT_EQ(lang.get("TraitMenu_Title", {"TRIAL_NUMBER", "3/10"}), "Trial 3/10");
    EXPECT_EQ(lang.get("Two", {"A", 3, "B", 12.5}), "3 of 12.50");
    EXPECT_EQ(lang.get("Twice", {"X", "y"}), "y and y");
    EXPECT_EQ(lang.get("Two", {"A"}), "{A} of {B}");                  // a name without a value is ignored
    EXPECT_EQ(lang.get("Two", {"A", "{B}", "B", "z"}), "z of z");     // a later pair fills an earlier value
    EXPECT_EQ(lang.get("Lines"), "first\nsecond");
    EXPECT_FALSE(lang.has("Ignored"));
}

// Each key is found through an index, never by scanning its section: 150,000 keys load in a moment.
TEST(Localization, ALanguageFileOfManyKeysLoadsInLinearTime) {
    TempDataDirs dirs;
    std::string ini = "[localization]\n";
    constexpr int kKeys = 150000;
    for (int i = 0; i < kKeys; ++i) ini += "Key" + std::to_string(i) + " = Text " + std::to_string(i) + "\n";
    ini += "Key7 = Replaced\n";
    std::string many_breaks = "Breaks = ";
    for (int i = 0; i < 100000; ++i) many_breaks += "a\\n";  // a line break escaped 100,000 times in one text
    ini += many_breaks + "\n";
    dirs.put_included("localization/en.ini", ini);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(load_and_set_localization("en"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    EXPECT_EQ(ActiveLanguage->get("Key149999"), "Text 149999");
    EXPECT_EQ(ActiveLanguage->get("Key7"), "Replaced");  // the later duplicate wins
    EXPECT_EQ(ActiveLanguage->get("Key0"), "Text 0");
    const std::string breaks = ActiveLanguage->get("Breaks");
    EXPECT_EQ(breaks.size(), 200000u);
    EXPECT_EQ(breaks.substr(0, 4), "a\na\n");
}

TEST(Localization, MissingIdGivesTheWarningAndTheId) {
    TempDataDirs dirs;
    dirs.put_included("localization/en.ini", kIni);
    ASSERT_TRUE(load_and_set_localization("en"));
    StartupReportCapture capture;
    EXPECT_EQ(ActiveLanguage->get("Nope", {"X", 1}), "Nope");
    EXPECT_TRUE(capture.has(Level::Warning, "Language doesn't have LID \"Nope\"."));
    EXPECT_EQ(localize("Nope"), "Nope");
    EXPECT_EQ(capture.count(Level::Warning), 1u);  // once per id, however often it is looked up
}

TEST(Localization, MissingFileIsReportedAndTheProgramRunsOnTextIds) {
    TempDataDirs dirs;
    initialize_localization();
    StartupReportCapture capture;
    EXPECT_FALSE(load_and_set_localization("en.ini"));  // looks for en.ini.ini
    EXPECT_TRUE(capture.has(Level::Error, "Failed to load localization file \"localization/en.ini.ini\"."));
    EXPECT_FALSE(ActiveLanguage);
    EXPECT_EQ(localize("Hud_TotalScore", {"X", 1}), "Hud_TotalScore");
}

// Nobody answers the prompt in an unattended run: the remembered language is not offered (the caller then uses
// "en") and stays remembered for the next person.
TEST(Localization, UnattendedPromptAnswersBlankAndKeepsTheRememberedLanguage) {
    TempDataDirs dirs;
    load_active_debug_settings();
    Debugs->lang = "de";
    save_active_debug_settings();
    StartupReportCapture capture;
    capture.answered_by_person = false;
    EXPECT_FALSE(debug_ask_localization());
    EXPECT_EQ(capture.count(Level::Prompt), 1u);
    Debugs.reset();
    load_active_debug_settings();
    EXPECT_EQ(Debugs->lang, "de");
}

TEST(Localization, CancelledPromptLoadsEnglishAndStoresAnEmptyLanguageInTheDebugSettings) {
    TempDataDirs dirs;
    dirs.put_included("localization/en.ini", kIni);
    dirs.put_included("localization/de.ini", "[localization]\nTwo = {A} von {B}\n");
    load_active_debug_settings();
    StartupReportCapture capture;
    capture.answers.push_back("  ");
    choose_localization(std::nullopt);
    EXPECT_TRUE(ActiveLanguage->has("Lines"));  // en
    EXPECT_EQ(Debugs->lang, "");
    Debugs.reset();
    load_active_debug_settings();
    EXPECT_EQ(Debugs->lang, "");  // the next prompt offers an empty default

    capture.answers.push_back(" de\t");
    EXPECT_EQ(debug_ask_localization(), "de");
    capture.answers.push_back(" de\t");
    choose_localization(std::nullopt);
    EXPECT_EQ(ActiveLanguage->get("Two", {"A", 1, "B", 2}), "1 von 2");
    EXPECT_EQ(Debugs->lang, "de");
}

// A language that cannot be loaded, asked for or named on the command line, is reported; the participant gets
// the English texts shipped with the program (not a per-user copy of them), and the name is never offered again.
TEST(Localization, ALanguageThatCannotBeLoadedFallsBackToTheShippedEnglishAndIsNotRemembered) {
    TempDataDirs dirs;
    dirs.put_included("localization/en.ini", kIni);
    dirs.put_user("localization/en.ini", "[localization]\nLines = a per-user copy\n");
    dirs.put_included("localization/empty.ini", "[other]\nLines = x\n");  // no texts at all
    const struct {
        std::optional<std::string> command_line;
        std::string answer;
    } cases[] = {{std::nullopt, "xx"}, {std::nullopt, "empty"}, {std::string("xx"), ""}, {std::string(""), ""}};
    for (const auto& c : cases) {
        const std::string name = c.command_line ? *c.command_line : c.answer;
        load_active_debug_settings();
        Debugs->lang = "en";
        save_active_debug_settings();
        initialize_localization();
        StartupReportCapture capture;
        capture.answers.push_back(c.answer);
        choose_localization(c.command_line);
        EXPECT_EQ(capture.count(Level::Prompt), c.command_line ? 0u : 1u) << name;
        // One error says what went wrong and, in the same line (its message box), what is shown instead.
        EXPECT_EQ(capture.count(Level::Error), 1u) << name;
        EXPECT_TRUE(capture.has(Level::Error, "localization/" + name + ".ini\"")) << name;
        EXPECT_TRUE(capture.has(Level::Error, ". The language \"" + name + "\" cannot be used; the shipped English "
                                              "texts are shown instead.")) << name;
        ASSERT_TRUE(ActiveLanguage) << name;
        EXPECT_EQ(localize("Lines"), "first\nsecond") << name;
        Debugs.reset();
        load_active_debug_settings();
        EXPECT_EQ(Debugs->lang, "en") << name;
    }
}

// Without the shipped English texts either, nothing claims they are shown: both failures are reported and the
// program runs on text ids.
TEST(Localization, WithoutTheShippedEnglishTheReportSaysTheTextIdsAreShown) {
    TempDataDirs dirs;
    load_active_debug_settings();
    initialize_localization();
    StartupReportCapture capture;
    choose_localization(std::string("xx"));
    EXPECT_FALSE(ActiveLanguage);
    EXPECT_EQ(capture.count(Level::Error), 2u);
    EXPECT_TRUE(capture.has(Level::Error, "Failed to load localization file \"localization/xx.ini\"."));
    EXPECT_TRUE(capture.has(Level::Error, "/localization/en.ini\". No language is loaded; the texts are shown by "
                                          "their ids."));
    EXPECT_FALSE(capture.has(Level::Error, "shipped English"));
    EXPECT_EQ(localize("Lines"), "Lines");
    Debugs.reset();
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(Localization, ShippedEnglishHasEveryTextId) {
    TempDataDirs dirs;
    engine::set_included_files_dir(QM_SOURCE_DIR "/datafiles");
    ASSERT_TRUE(load_and_set_localization("en"));
    for (const char* id :
         {"Hud_TotalScore", "TraitMenu_Title", "Trait_Openness", "Trait_Conscientiousness", "Trait_Extraversion",
          "Trait_Agreeableness", "Trait_Neuroticism", "TraitMenu_Play", "TraitMenu_PlayInfiniteSpeed",
          "Instructions_Title", "Instructions_Openness_Description", "Instructions_Conscientiousness_Description",
          "Instructions_Extraversion_Description", "Instructions_Agreeableness_Description",
          "Instructions_Neuroticism_Description", "TrialEndMenu_Title", "TrialEndMenu_ResultSurvived",
          "TrialEndMenu_ResultPerished", "TrialEndMenu_Score", "TrialEndMenu_NoScore", "TrialEndMenu_Submit",
          "FinishedMenu_Title", "FinishedMenu_ScoreText", "FinishedMenu_UrlLinkButtonText",
          "FinishedMenu_NoLinkText"})
        EXPECT_TRUE(ActiveLanguage->has(id)) << id;
    EXPECT_EQ(ActiveLanguage->get("TraitMenu_Title", {"TRIAL_NUMBER", "3/10"}), "Trial 3/10");
    EXPECT_NE(ActiveLanguage->get("FinishedMenu_ScoreText", {"TOTAL_SCORE", 12.5}).find("12.50"), std::string::npos);
}

}  // namespace
}  // namespace qm
