// Malformed options and script steps are refused with a clear message naming what is wrong: options
// exit 2, a step that fails while running exits 1, and nothing crashes on the way.
#include "AppRunner.h"

namespace {

// Runs the app once per bad input and compares its exit code and a fragment of its output with
// what the row expects. The other tests cover the edges of that table: a quote that is legal
// inside a word, a timeout that ends a run with exit 3, and stored values that cannot be read as
// numbers yet must not stop a dump. Together they pin the exit codes 0 to 3.
struct BadInput {
    const char* name;
    const char* script;   // nullptr: no script
    const char* options;  // after the standard ones (a later --now wins)
    int exitCode;
    // A substring of the output, so a row pins only the part that names the mistake.
    const char* says;
};

TEST(StrictInputs, EachBadInputIsAClearErrorWithItsExitCode) {
    auto dir = MakeTempDir("strict");
    // Several numbers sit just past a limit: 2147483700 is 53 above the largest 32-bit int and
    // would wrap to -2147483596, 450 is a full turn plus 90, and 1e999 overflows a double.
    const BadInput cases[] = {
        {"nan seconds", "wait nan\n", "--scene Demo", 2, "line 1: wait needs SECONDS"},
        {"inf real seconds", "frames 1\nwait_real inf\n", "--scene Demo", 2,
         "line 2: wait_real needs SECONDS"},
        {"inf drag", "drag 1 1 2 2 inf\n", "--scene Demo", 2, "line 1:"},
        {"nan ad patience", "ad_close nan\n", "--scene Demo", 2, "line 1:"},
        {"no such key", "key NoSuchKey\n", "--scene Demo", 2, "line 1: key: no key is named 'NoSuchKey'"},
        {"unclosed quote", "expect_text txtCount \"Taps: 0\n", "--scene Demo", 2, "line 1: a quote opened"},
        {"quote glued after", "expect_text txtCount \"Taps:\"0\n", "--scene Demo", 2,
         "line 1: a closing quote must end the word"},
        {"day past the month", "frames 1\n", "--scene Demo --now \"2026-02-30 10:00:00\"", 2, "--now"},
        {"year zero", "frames 1\n", "--scene Demo --now \"0000-01-01 10:00:00\"", 2, "--now"},
        {"leading space", "frames 1\n", "--scene Demo --now \" 2026-01-01 10:00:00\"", 2, "--now"},
        {"a folder as script", nullptr, "--scene Demo --script /tmp", 2, "'/tmp' is not a file"},
        {"no limit as timeout", "frames 1\n", "--scene Demo --script-timeout inf", 2,
         "--script-timeout needs"},
        {"a timeout past any number", "frames 1\n", "--scene Demo --script-timeout 1e999", 2,
         "--script-timeout needs"},
        {"a turn that wraps", "camera rotation 2147483700\n", "--scene Demo", 2, "line 1: camera needs"},
        {"a turn past a whole one", "camera rotation 450\n", "--scene Demo", 2, "line 1: camera needs"},
        {"pause with words", "frames 1\napp_pause now\n", "--scene Demo", 2, "line 2: app_pause takes no"},
        {"resume with words", "app_resume 3\n", "--scene Demo", 2, "line 1: app_resume takes no"},
        {"close with words", "close_window please\n", "--scene Demo", 2, "line 1: close_window takes no"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        // The row without a script passes its own --script among the options, so it goes through
        // the call that takes options alone.
        const AppRun run = c.script ? RunAppScript(dir, c.script, c.options) : RunAppWith(c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(StrictInputs, AWordWithAQuoteInsideIsOneWord) {
    auto dir = MakeTempDir("strict-quote");
    // The demo counter shows no quote, so the step fails while running (exit 1) and names the text whole.
    const AppRun run = RunAppScript(dir, "frames 2\nexpect_text txtCount 5\"inch\n", "--scene Demo");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The outer quotes belong to the message; the inner one is the script's own character.
    EXPECT_NE(run.output.find("wanted \"5\"inch\""), std::string::npos) << run.output;
}

TEST(StrictInputs, AnEmptyScriptWhoseTimeoutExpiresAtOnceExitsThree) {
    auto dir = MakeTempDir("strict-empty");
    // One microsecond, with no step that could fail first, so exit 3 can come only from the
    // timeout.
    const AppRun run = RunAppScript(dir, "", "--scene Demo --script-timeout 0.000001");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("script timeout"), std::string::npos) << run.output;
}

TEST(StrictInputs, DumpPrefsWritesValuesTheGameToleratesInsteadOfStopping) {
    auto dir = MakeTempDir("strict-dump");
    // The values are planted with the database's own tool, as a damaged or older save would hold them.
    ASSERT_EQ(RunAppScript(dir, "frames 1\n", "--scene Demo").exitCode, 0);
    // The run above has to come first: it creates the database and the table that the insert
    // fills.
    const std::string db = (dir / "prefs.sqlite3").string();
    // Double quotes hold the SQL for the shell, leaving single quotes free for its values. The
    // three have no digits, exceed 64 bits and overflow a double. This needs the sqlite3 tool on
    // the path.
    ASSERT_EQ(RunCommand("sqlite3 '" + db +
                         "' \"INSERT OR REPLACE INTO prefs VALUES ('empty', 0, ''), "
                         "('huge', 0, '99999999999999999999'), ('far', 1, '1e999')\"")
                  .exitCode,
              0);
    const std::string dump = (dir / "dump.json").string();
    const AppRun run = RunAppScript(dir, "frames 1\ndump_prefs " + dump + "\n", "--scene Demo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each value must come out as its original text, not clamped or turned into zero.
    for (const char* raw : {"\"value\": \"\"", "\"value\": \"99999999999999999999\"", "\"value\": \"1e999\""})
        EXPECT_NE(text.find(raw), std::string::npos) << raw << "\n" << text;
    // One marker anywhere satisfies this; it does not check that each of the three has its own.
    EXPECT_NE(text.find("\"unreadable\": true"), std::string::npos) << text;
}

}  // namespace
