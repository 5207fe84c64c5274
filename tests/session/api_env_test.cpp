// Reading the server environment file.
#include <gtest/gtest.h>

#include <string>

#include "../startup/startup_test_support.h"
#include "log_capture.h"
#include "session/api_env.h"
#include "util/logger.h"

namespace {

using qm::API_ENV;
using qm::test::LogCapture;
using qm::test::TempDataDirs;

// This exact message must appear once for each file that is missing or can't be read.
constexpr const char* kNotFound = "Couldn't find API configuration file \".api_env.json\".";

class ApiEnvTest : public ::testing::Test {
protected:
    // The reset runs on both sides of each test, so the value and call tracking from one test
    // don't carry into the next.
    void SetUp() override { qm::reset_initialize_api_env_for_tests(); }
    void TearDown() override { qm::reset_initialize_api_env_for_tests(); }
    TempDataDirs dirs;
};

TEST_F(ApiEnvTest, AFileThatCannotBeReadGivesThreeEmptyTextsAndOneError) {
    // nullptr: no file at all.
    for (const char* content : {static_cast<const char*>(nullptr), "", "not json {", "[\"a\", \"b\"]", "\"text\""}) {
        SCOPED_TRACE(content ? content : "(no file)");
        qm::reset_initialize_api_env_for_tests();
        // This removes the file left by the previous iteration; for the first case the file may
        // not exist.
        std::filesystem::remove(dirs.included() / ".api_env.json");
        if (content) dirs.put_included(".api_env.json", content);
        LogCapture log;
        qm::initialize_api_env();
        ASSERT_TRUE(API_ENV.has_value());
        EXPECT_EQ(API_ENV->remote_url, "");
        EXPECT_EQ(API_ENV->api_username, "");
        EXPECT_EQ(API_ENV->api_password, "");
        EXPECT_EQ(log.count(kNotFound), 1u);
        // Only one line is logged, with no extra report for each key on top of it.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(ApiEnvTest, TheThreeKeysAreTakenAsTheyStandAndOthersDropped) {
    // The keys come in any order among others; the colon and the URL text must be kept exactly as
    // they are.
    dirs.put_included(".api_env.json",
                      R"({"other": 1, "api_password": "pa:ss", "remote_url": "https://research.example/q",)"
                      R"( "api_username": "ren", "extra": {"x": 2}})");
    LogCapture log;
    qm::initialize_api_env();
    ASSERT_TRUE(API_ENV.has_value());
    EXPECT_EQ(API_ENV->remote_url, "https://research.example/q");  // no "/" added here
    EXPECT_EQ(API_ENV->api_username, "ren");
    EXPECT_EQ(API_ENV->api_password, "pa:ss");
    // No log line is written when all three keys are present as text.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ApiEnvTest, TheUsersOwnCopyWinsOverTheShippedExample) {
    dirs.put_included(".api_env.json", R"({"remote_url": "", "api_username": "", "api_password": ""})");
    // The included copy has empty values, so any value seen here must come from the user's copy.
    dirs.put_user(".api_env.json", R"({"remote_url": "http://h/", "api_username": "u", "api_password": "p"})");
    qm::initialize_api_env();
    EXPECT_EQ(API_ENV->remote_url, "http://h/");
    EXPECT_EQ(API_ENV->api_username, "u");
}

TEST_F(ApiEnvTest, AMissingOrNonTextKeyIsReportedByNameWithoutItsValue) {
    // The password is a number, not text, so it is reported and left empty while the other keys
    // still load.
    dirs.put_included(".api_env.json", R"({"remote_url": "http://h/", "api_username": "secret-user",)"
                                       R"( "api_password": 73125})");
    LogCapture log;
    qm::initialize_api_env();
    EXPECT_EQ(API_ENV->remote_url, "http://h/");
    EXPECT_EQ(API_ENV->api_username, "secret-user");
    EXPECT_EQ(API_ENV->api_password, "");
    // The log names the bad key but never prints any value, whether a number or a valid text.
    ASSERT_EQ(log.count("\"api_password\""), 1u);
    EXPECT_EQ(log.count("73125"), 0u);
    EXPECT_EQ(log.count("secret-user"), 0u);

    dirs.put_included(".api_env.json", R"({"api_password": "hunter2"})");
    // The reset keeps this second read from also logging the more-than-once message.
    qm::reset_initialize_api_env_for_tests();
    LogCapture second;
    qm::initialize_api_env();
    EXPECT_EQ(API_ENV->api_password, "hunter2");
    EXPECT_EQ(API_ENV->remote_url, "");
    EXPECT_EQ(second.count("\"remote_url\""), 1u);
    EXPECT_EQ(second.count("\"api_username\""), 1u);
    EXPECT_EQ(second.count("hunter2"), 0u);
}

// There is no reset between the two calls here, so the second call logs the warning yet still
// reads the new contents.
TEST_F(ApiEnvTest, ASecondCallReportsItselfAndReadsTheFileAgain) {
    dirs.put_included(".api_env.json", R"({"remote_url": "http://first/", "api_username": "a", "api_password": "b"})");
    LogCapture log;
    qm::initialize_api_env();
    EXPECT_EQ(log.count("called more than once"), 0u);
    dirs.put_included(".api_env.json", R"({"remote_url": "http://second/", "api_username": "c", "api_password": "d"})");
    qm::initialize_api_env();
    EXPECT_EQ(log.count("called more than once"), 1u);
    EXPECT_EQ(API_ENV->remote_url, "http://second/");
    EXPECT_EQ(API_ENV->api_password, "d");
}

}  // namespace
