// The start-up object run in this process as the program runs it: the shipped rooms, assets and data files,
// every object class of the program, a command line, scripted dialogs and, where a server is configured, the
// loopback research server. Each test starts the program afresh and looks at the mode start-up chose.
#include "program/obj_init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <functional>
#include <string>
#include <vector>

#include "../session/research_server.h"
#include "async/promise.h"
#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/platform.h"
#include "engine/http/http_transport.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/program_arguments.h"
#include "engine/room.h"
#include "presentation/obj_camera.h"
#include "session/api_env.h"
#include "session/obj_api.h"
#include "startup/build_flags.h"
#include "startup/debug_settings.h"
#include "startup/game_configurations.h"
#include "startup/loading_status.h"
#include "startup/localization.h"
#include "startup/program_parameters.h"
#include "startup_test_support.h"
#include "trial/obj_trial.h"
#include "util/logger.h"
#include "util/terminal.h"

namespace qm {
namespace {

class StartupRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::platform_start({engine::VideoMode::Headless, 1600, 900, "start-up", false, 60}, error))
            << error;
        engine::clock_set_manual(16667);
        engine::set_dialogs(&dialogs);
        // The bundled files as the program finds them next to itself, and a fresh per-user area.
        engine::set_included_files_dir(QM_BUILD_DATAFILES);
        engine::console_set_echo(false);
        listener_ = engine::console_add_listener([this](std::string_view line) { log.emplace_back(line); });
        engine::rooms_load(engine::rooms_file(engine::assets_dir()));
        register_program_objects();
        // The mode choice of every build but the demo's, whichever this one is.
        os_set_config("Default");
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        // What start-up made for the whole run goes with it.
        promises_set_uncaught_handler({});
        promises_check_uncaught();
        scream_log_errors = false;
        log_output_file.reset();
        DebugTerminal.reset();
        LoadingStatus.reset();
        Camera.reset();
        API.reset();
        API_ENV.reset();
        Trial = nullptr;
        Configs.reset();
        Debugs.reset();
        ActiveLanguage.reset();
        ProgramParams = {};
        engine::set_program_arguments({});
        os_set_config(BUILD_CONFIGURATION);
        engine::console_remove_listener(listener_);
        engine::console_set_echo(true);
        engine::set_dialogs(nullptr);
        engine::clock_set_real();
        engine::platform_stop();
    }

    // Starts the program with these command-line items and runs its first frame; no custom configuration is
    // chosen at the prompt.
    void start(std::vector<std::string> items) {
        items.insert(items.begin(), "quillmere");
        engine::set_program_arguments(items);
        dialogs.answer_text("");
        engine::game_start(engine::room_init);
        engine::run_frame();
    }
    // Runs frames (waiting for the loopback server between them) until `done` holds; false when it does not.
    static bool run_until(const std::function<bool()>& done, int limit = 300) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            engine::http_wait(2);
            engine::run_frame();
        }
        return done();
    }
    void configure_server(const std::string& remote_url) {
        dirs.put_user(".api_env.json",
                      "{\"remote_url\": \"" + remote_url + "\", \"api_username\": \"n\", \"api_password\": \"p\"}");
    }

    bool logged(std::string_view fragment) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown())
            if (shown.kind == "message") texts.push_back(shown.text);
        return texts;
    }
    bool shown_message(std::string_view fragment) const {
        const auto texts = messages();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return text.find(fragment) != std::string::npos; });
    }
    static int count(engine::ObjectIndex object) { return engine::instance_number(object); }

    test::TempDataDirs dirs;  // also sets the per-user area; the included files are set again in SetUp
    engine::ScriptedDialogs dialogs;
    std::vector<std::string> log;
    test::ResearchServer research;

private:
    int listener_ = 0;
};

// A server that does not answer: the message box says so, and the developer menu still opens as the menu of a
// configured server.
TEST_F(StartupRun, AFailedConnectionTestIsShownAndTheMenuStillKnowsTheServer) {
    configure_server("http://127.0.0.1:9/");
    start({"lang=en"});
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 0);  // the test is under way
    ASSERT_TRUE(run_until([] { return engine::instance_number(engine::obj::obj_popup_menu) > 0; }));
    EXPECT_EQ(messages(), std::vector<std::string>{"Failed to connect to the server."});
    EXPECT_TRUE(logged("Developer menu opened."));
    EXPECT_FALSE(logged("not connected to a server"));
}

// The base address gets its "/" (an empty one becomes "/"), and a server that answers opens the menu without a
// message.
TEST_F(StartupRun, TheServerAddressEndsWithASlash) {
    std::string base = research.base();
    base.pop_back();
    configure_server(base);
    start({"lang=en"});
    ASSERT_TRUE(API);
    EXPECT_EQ(API->base_url, research.base());
    ASSERT_TRUE(run_until([] { return engine::instance_number(engine::obj::obj_popup_menu) > 0; }));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(logged("Developer menu opened."));
}

TEST_F(StartupRun, WithoutAServerTheBaseIsASlashAndTheMenuOpensAtOnce) {
    start({"lang=en"});
    ASSERT_TRUE(API);
    EXPECT_EQ(API->base_url, "/");
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 1);  // inside the start-up object's Create
    EXPECT_TRUE(logged("Developer menu opened (not connected to a server)."));
    EXPECT_TRUE(messages().empty());
}

// A user id on the command line wins over an auto-run named beside it: the user is checked on the server, and an
// unknown user ends the program with the reason.
TEST_F(StartupRun, AUserIdTakesPrecedenceOverAnAutoRun) {
    configure_server(research.base());
    dirs.put_user("auto_run.json", "{\"options_openness\": [0.5], \"num_runs_per_permutation\": 1}");
    start({"lang=en", "user_id=nobody", "auto_run_config=" + (dirs.user() / "auto_run.json").string(),
           "auto_run_output=" + (dirs.user() / "out.csv").string()});
    ASSERT_TRUE(run_until(engine::game_end_requested));
    EXPECT_EQ(messages(), std::vector<std::string>{"User ID nobody is not registered."});
    EXPECT_FALSE(logged("Starting auto run"));
    EXPECT_FALSE(std::filesystem::exists(dirs.user() / "out.csv"));
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 0);

}

// A known user starts the server session: the server is asked for the levels the user has played.
TEST_F(StartupRun, AKnownUserStartsTheServerSession) {
    configure_server(research.base());
    research.users.insert("known");
    start({"lang=en", "user_id=known", "auto_run_config=" + (dirs.user() / "auto_run.json").string()});
    ASSERT_TRUE(run_until([&] {
        std::lock_guard lock(research.mutex);
        return research.level_requests > 0;
    }));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(logged("Starting auto run"));
}

// The "Demo" build starts the demo's local session at once: no connection test even with a server configured, no
// user check, no developer menu.
TEST_F(StartupRun, TheDemoConfigurationStartsTheDemoSession) {
    os_set_config("Demo");
    configure_server(research.base());
    start({"lang=en", "user_id=someone"});
    EXPECT_TRUE(logged("Build configuration: Demo"));
    ASSERT_TRUE(run_until([] { return trial_exists(); }));
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 0);
    EXPECT_FALSE(logged("Developer menu opened"));
    {
        std::lock_guard lock(research.mutex);
        EXPECT_EQ(research.level_requests, 0);
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(engine::game_end_requested());
}

// The developer-menu popup is not persistent: the first room change (a trial started from it) takes it away.
TEST_F(StartupRun, TheDeveloperMenuGoesWithTheFirstRoomChange) {
    start({"lang=en"});
    ASSERT_EQ(count(engine::obj::obj_popup_menu), 1);
    engine::run_frame();
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 1);
    engine::room_goto(engine::room_trial);
    engine::run_frame();
    EXPECT_EQ(engine::room_current(), engine::room_trial);
    EXPECT_EQ(count(engine::obj::obj_popup_menu), 0);
    EXPECT_GT(count(engine::obj::obj_debug), 0);  // what start-up made for the whole run stays
}

// A promise rejected with nobody to handle it is reported by the handler start-up installed: an error line and,
// the debug object being there, a message box.
TEST_F(StartupRun, AnUncaughtRejectionIsReported) {
    start({"lang=en"});
    ASSERT_TRUE(messages().empty());
    promise_reject(engine::RValue("the reason"));
    engine::run_frame();
    // The box shows the report without its colour markup.
    const std::string report = "A promise was rejected but not caught:\n|\n| \"the reason\"\n|\n| At:\n|__________";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find(report), std::string::npos) << messages()[0];
    EXPECT_TRUE(logged("A promise was rejected but not caught:"));
}

// An auto-run as start-up starts it is unseen and unheard: no decorations, markers or first speech bubbles are
// made, no entity is visible, no ground is laid and no sound plays, and the results are written.
TEST_F(StartupRun, AnAutoRunMakesNothingToSeeOrHear) {
    dirs.put_user("auto_run.json",
                  "{\"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": "
                  "[0.5], \"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5], "
                  "\"num_runs_per_permutation\": 1}");
    engine::audio_record_start();
    engine::audio_record_take();
    int decorations_seen = 0;
    start({"lang=en", "auto_run_config=" + (dirs.user() / "auto_run.json").string(),
           "auto_run_output=" + (dirs.user() / "out.csv").string(), "auto_run_seed=42"});
    ASSERT_TRUE(run_until([&] {
        for (engine::ObjectIndex object : {engine::obj::obj_rock, engine::obj::obj_foliage,
                                           engine::obj::obj_player_highlight, engine::obj::obj_player_crosshair,
                                           engine::obj::obj_fx_speech_bubble})
            decorations_seen += count(object);
        return engine::game_end_requested();
    }, 2000));
    EXPECT_TRUE(logged("Auto runs completed."));
    EXPECT_TRUE(logged("Starting auto run #4"));  // the four shipped levels
    EXPECT_EQ(decorations_seen, 0);
    ASSERT_TRUE(trial_exists());  // the last trial's world stays in the room
    EXPECT_GT(count(engine::obj::obj_entity), 0);
    engine::with_instances(engine::obj::obj_entity, [](engine::Instance& entity) {
        EXPECT_FALSE(entity.visible) << engine::object_get_name(entity.object_index());
    });
    std::vector<std::string> sounds;
    for (const auto& call : engine::audio_record_take())
        if (call.call == "play") sounds.push_back(std::to_string(call.target));
    EXPECT_TRUE(sounds.empty()) << sounds.front();
    engine::audio_record_stop();
    EXPECT_TRUE(std::filesystem::exists(dirs.user() / "out.csv"));
}

}  // namespace
}  // namespace qm
