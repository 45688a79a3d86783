/*
 * Drives the title heading command with scripted keys on the headless platform and checks the
 * screen, the tones, the heading in the app state and the settings file. Keys and checkpoints are
 * queued in order before run() or startUp() plays them, so a checkpoint sees the screen as it
 * stands between the keys around it. Locals that a checkpoint fills by reference hold their values
 * only once the run has reached it.
 */
#include "search/title_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/scenario.h"
#include "app/startup.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a lost file also fails a comparison with
// its expected bytes.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string settingsPath(Scenario& s) { return s.hp.files.pathOf(kSettingsFileName); }

// The speaker of the headless platform, plus a look at row 20 whenever the
// program holds still for a timed wait: a message shown for seconds is
// otherwise gone before the next key is asked for.
class WatchingSpeaker : public Speaker {
 public:
  WatchingSpeaker(HeadlessPlatform& hp) : hp_(hp) {}
  void tone(double hz, double ticks) override { hp_.speaker.tone(hz, ticks); }
  void note(double hz, double s, double silence) override { hp_.speaker.note(hz, s, silence); }
  void rest(double seconds) override { hp_.speaker.rest(seconds); }
  double queuedSeconds() override { return hp_.speaker.queuedSeconds(); }
  bool wait(double seconds) override {
    // The row is copied before the wait is passed on, so it shows what stood there as the pause
    // began.
    waits.push_back({seconds, rowText(hp_.console, 20)});
    return hp_.speaker.wait(seconds);
  }
  std::vector<std::pair<double, std::string>> waits;

 private:
  HeadlessPlatform& hp_;
};

TEST(TitleEdit, TheFieldOpensEmptyUnderTheFormatLabel) {
  Scenario s("1993-11-16 09:00:00");
  s.keys({"Ctrl-F5"});
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 24, "Format Text <Alt-F> Toggle = "));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 53, " ON ", 4, 7));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 18, "Title: ", 14, 0));
    // The field covers columns 25 to 62, and the cursor is expected in column 26, one past its
    // first cell.
    EXPECT_TRUE(screenHas(s.hp.console, 22, 25, std::string(38, ' '), 0, 7));
    EXPECT_EQ(s.hp.console.row(), 22);
    EXPECT_EQ(s.hp.console.column(), 26);
    EXPECT_TRUE(s.hp.console.cursorVisible());
  });
  s.keys({"Esc", "Esc"});
  s.run();
}

TEST(TitleEdit, EscTwiceAndTabLeaveAtOnceWithoutAQuestion) {
  for (bool tab : {false, true}) {
    SCOPED_TRACE(tab ? "Tab" : "Esc, Esc");
    Scenario s("1993-11-16 09:00:00");
    std::string before;
    // Queued ahead of Ctrl-F5, so this keeps the heading row as it was before the command touched
    // the screen.
    s.hp.keyboard.checkpoint([&] { before = s.text(4, 20, 41); });
    s.keys({"Ctrl-F5"}).type("new heading");
    if (tab) {
      s.keys({"Tab"});
    } else {
      s.keys({"Esc", "Esc"});
    }
    // The next key after the end goes to the main screen: no question asks.
    s.hp.keyboard.checkpoint([&] { EXPECT_EQ(s.text(20, 20, 50), std::string(50, ' ')); });
    s.run();
    EXPECT_EQ(s.text(4, 20, 41), before);
    EXPECT_FALSE(fs::exists(settingsPath(s)));
  }
}

TEST(TitleEdit, NoThenYesLeavesHeadingAndFileAlone) {
  Scenario s("1993-11-16 09:00:00");
  std::string heading;
  s.hp.keyboard.checkpoint([&] { heading = s.app.state.titleHeading; });
  s.keys({"Ctrl-F5"}).type("my calendar");
  s.keys({"Enter"});
  s.hp.keyboard.checkpoint([&] {
    // The question reuses the row of the format label, so the blanks on both sides matter: columns
    // 20 to 25 and 56 to 69 must hold nothing left over from it.
    EXPECT_TRUE(screenHas(s.hp.console, 20, 20, "      ", 0, 0));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 26, "Save Title Heading? (", 11, 0));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 47, "Y/N", 14, 0));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 50, "): ", 11, 0));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 53, " Y ", 0, 7));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 56, "              ", 0, 0));
    EXPECT_EQ(s.hp.console.column(), 54);
    EXPECT_TRUE(s.hp.console.cursorVisible());
  });
  // F1 and q do not answer the question; only N moves on to the second one, as the next checkpoint
  // shows.
  s.keys({"F1", "q", "N"});
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 26, "Quit without Saving? (", 11, 0));
    // This question is one character longer than the first, so the answer field moves from column
    // 53 to 54 and the cursor from 54 to 55.
    EXPECT_TRUE(screenHas(s.hp.console, 20, 54, " Y ", 0, 7));
    EXPECT_EQ(s.hp.console.column(), 55);
  });
  // Counting from here leaves out the tones of the earlier keys: x and Esc together must add
  // exactly one, 125 Hz for 2 ticks.
  std::size_t tonesBefore = 0;
  s.hp.keyboard.checkpoint([&] { tonesBefore = s.hp.speaker.events().size(); });
  s.keys({"x", "Esc"});
  s.run();
  EXPECT_EQ(s.tones(tonesBefore), (std::vector<std::pair<double, double>>{{125, 2}}));
  EXPECT_EQ(s.app.state.titleHeading, heading);
  EXPECT_FALSE(s.app.state.settingsFileFound);
  EXPECT_FALSE(fs::exists(settingsPath(s)));
  EXPECT_FALSE(s.hp.console.cursorVisible());
}

TEST(TitleEdit, ASaveThatFailsKeepsTheHeadingAndSaysSo) {
  // A directory and a symbolic link stand where the file should be.
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "symlink" : "directory");
    HeadlessPlatform hp("1993-11-16 09:00:00");
    WatchingSpeaker speaker(hp);
    // The platform is put together by hand so that the app gets the watching speaker; everything
    // else is the headless platform's own part.
    Platform p{hp.console, hp.keyboard, hp.clock, speaker, hp.music, hp.files, hp.shell};
    App app(p);
    fs::create_directories(hp.files.directory());
    std::string path = hp.files.pathOf(kSettingsFileName);
    std::string elsewhere = hp.files.directory() + "/elsewhere";
    if (link) {
      { std::ofstream(elsewhere) << "untouched"; }
      // The link's target exists and has known bytes, so a save that wrote through the link would
      // show up as a change to them.
      fs::create_symlink(elsewhere, path);
    } else {
      fs::create_directory(path);
    }
    hp.keyboard.press("Ctrl-F5");
    hp.keyboard.type("my calendar");
    hp.keyboard.press("Enter");
    hp.keyboard.press("Y");
    try {
      startUp(app, "");
    } catch (const ScenarioEnded&) {
    }
    // Had the save gone through, the typed "my calendar" would have become "My Calendar", since
    // Format Text starts out ON and capitalises word starts.
    EXPECT_NE(app.state.titleHeading, "My Calendar");
    EXPECT_EQ(app.state.titleColumn, titleColumnFor(app.state.titleHeading));
    // This must stop the test on failure, because the lines below index the first wait.
    ASSERT_EQ(speaker.waits.size(), 1u);
    EXPECT_EQ(speaker.waits[0].first, 2);
    EXPECT_NE(speaker.waits[0].second.find(" Title Heading could not be Saved! "),
              std::string::npos);
    // The failure message itself contains "Saved", so this proves both that it was cleared after
    // its two seconds and that no success message followed.
    EXPECT_EQ(rowText(hp.console, 20).find("Saved"), std::string::npos);
    if (link) {
      EXPECT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(fileBytes(elsewhere), "untouched");
    } else {
      EXPECT_TRUE(fs::is_directory(path));
    }
  }
}

}  // namespace
}  // namespace qx
