#include "commands/title_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/settings_file.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Kind = MemoryFileStore::Kind;

// A missing file and an empty one both read as "" here, so absence is tested with
// settingsFileThere instead.
std::string fileBytes(Scenario& s) { return s.hp.files.contents(kSettingsFileName).value_or(""); }

int modeOf(Scenario& s) { return s.hp.files.mode(kSettingsFileName); }

bool settingsFileThere(Scenario& s) { return s.hp.files.kind(kSettingsFileName) != Kind::none; }

TEST(TitleEdit, TheFieldOpensEmptyUnderTheFormatLabel) {
  Scenario s("1993-11-16 09:00:00");
  s.keys("<Ctrl-F5>");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 24, "Format Text <Alt-F> Toggle = "));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 53, " ON ", {red, lightGray}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 18, "Title: ", {yellow, black}));
    // The editor is asked for a width of 36 but the bar covers 38 cells, columns 25 to 62, and the
    // cursor starts one cell inside it.
    EXPECT_TRUE(screenHas(s.hp.console, 22, 25, std::string(38, ' '), {black, lightGray}));
    EXPECT_EQ(s.hp.console.row(), 22);
    EXPECT_EQ(s.hp.console.column(), 26);
    EXPECT_TRUE(s.hp.console.cursorVisible());
  });
  s.keys("<Esc><Esc>");
  s.run();
}

// The insert indicator stands on the Format line, beyond its state, and
// leaves nothing behind when insert mode goes off or the edit ends.
TEST(TitleEdit, TheInsertIndicatorShowsOnTheFormatLine) {
  Scenario s("1993-11-16 09:00:00");
  // Columns 55 to 69 of row 19, which lie over the indicator's place; comparing whole cells
  // catches a change of colour as well as of text.
  auto rowAbove = [&] {
    std::vector<Cell> cells;
    for (int c = 55; c < 70; ++c) cells.push_back(s.cell(19, c));
    return cells;
  };
  std::vector<Cell> above;
  s.keys("<Ctrl-F5>abc<Left>");
  s.hp.keyboard.checkpoint([&] { above = rowAbove(); });
  s.keys("<Ins>");
  s.hp.keyboard.checkpoint([&] {
    // runTitleEdit puts the indicator 7 columns past the Format value: 53 + 7 = 60.
    EXPECT_TRUE(screenHas(s.hp.console, 20, 60, "Ins", {lightCyan, black}));
    EXPECT_EQ(rowAbove(), above);
  });
  s.keys("<Ins>");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 60, "    ", Background{black}));
    EXPECT_EQ(rowAbove(), above);
  });
  s.keys("<Ins><Enter>");
  s.hp.keyboard.checkpoint([&] {
    // The question ends on column 55, so these 14 cells, 56 to 69, are the rest of the 50 that are
    // erased from column 20 when the edit ends. Enter is pressed with insert mode on, so the
    // indicator has to go with them.
    EXPECT_TRUE(screenHas(s.hp.console, 20, 56, std::string(14, ' '), Background{black}));
    EXPECT_EQ(rowAbove(), above);
  });
  // N declines the save, and Esc then counts as yes to quitting.
  s.keys("N<Esc>");
  s.run();
}

TEST(TitleEdit, EscTwiceAndTabLeaveAtOnceWithoutAQuestion) {
  for (bool tab : {false, true}) {
    SCOPED_TRACE(tab ? "Tab" : "Esc, Esc");
    Scenario s("1993-11-16 09:00:00");
    std::string before;
    // Column 20 and 41 cells take in the whole title box, both sides included.
    s.hp.keyboard.checkpoint([&] { before = s.text(4, 20, 41); });
    s.keys("<Ctrl-F5>new heading");
    if (tab) {
      s.keys("<Tab>");
    } else {
      s.keys("<Esc><Esc>");
    }
    // The next key after the end goes to the main screen: no question asks.
    s.hp.keyboard.checkpoint([&] { EXPECT_EQ(s.text(20, 20, 50), std::string(50, ' ')); });
    s.run();
    EXPECT_EQ(s.text(4, 20, 41), before);
    EXPECT_FALSE(settingsFileThere(s));
  }
}

TEST(TitleEdit, NoThenYesLeavesHeadingAndFileAlone) {
  Scenario s("1993-11-16 09:00:00");
  std::string heading;
  // Read at a checkpoint and not before run(), because the heading in force is only settled once
  // the program has started.
  s.hp.keyboard.checkpoint([&] { heading = s.app.state.titleHeading; });
  s.keys("<Ctrl-F5>my calendar");
  s.keys("<Enter>");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 20, "      ", {black, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 26, "Save Title Heading? (", {lightCyan, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 47, "Y/N", {yellow, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 50, "): ", {lightCyan, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 53, " Y ", {black, lightGray}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 56, "              ", {black, black}));
    // Writing " Y " on 53 to 55 leaves the column at 56, and stepping back 2 puts the cursor on
    // the Y. The second question is one character longer, hence 55 below.
    EXPECT_EQ(s.hp.console.column(), 54);
    EXPECT_TRUE(s.hp.console.cursorVisible());
  });
  // F1 and q answer neither way, so the question stands until N, which leads on to the second
  // question.
  s.keys("<F1>qN");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 20, 26, "Quit without Saving? (", {lightCyan, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 20, 54, " Y ", {black, lightGray}));
    EXPECT_EQ(s.hp.console.column(), 55);
  });
  // Marks where the speaker's events stand now, so that the clicks for F1 and q are left out and
  // only the one for x is compared.
  std::size_t tonesBefore = 0;
  s.hp.keyboard.checkpoint([&] { tonesBefore = s.hp.speaker.events().size(); });
  s.keys("x<Esc>");
  s.run();
  EXPECT_EQ(s.tones(tonesBefore), (std::vector<std::pair<double, double>>{{125, 2}}));
  EXPECT_EQ(s.app.state.titleHeading, heading);
  EXPECT_FALSE(s.app.state.settingsFileFound);
  EXPECT_FALSE(settingsFileThere(s));
  EXPECT_FALSE(s.hp.console.cursorVisible());
}

TEST(TitleEdit, ASaveThatFailsKeepsTheHeadingAndSaysSo) {
  // A directory and a symbolic link stand where the file should be.
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "symlink" : "directory");
    Scenario w("1993-11-16 09:00:00");
    HeadlessPlatform& hp = w.hp;
    App& app = w.app;
    if (link) {
      hp.files.putFile("elsewhere", "untouched");
      hp.files.putLink(kSettingsFileName, "elsewhere");
    } else {
      hp.files.putDirectory(kSettingsFileName);
    }
    hp.keyboard.keys("<Ctrl-F5>my calendar<Enter>Y");
    w.run();
    // With Format on, the typed text would have become "My Calendar".
    EXPECT_NE(app.state.titleHeading, "My Calendar");
    EXPECT_EQ(app.state.titleColumn, titleColumnFor(app.state.titleHeading));
    ASSERT_EQ(w.waits.size(), 1u);
    EXPECT_EQ(w.waits[0].seconds, 2);
    // The notice is looked for in the screen kept from the wait, since row 20 is clear again by
    // the end of the run.
    EXPECT_NE(rowText(w.waits[0].screen, 20).find(" Title Heading could not be Saved! "),
              std::string::npos);
    EXPECT_EQ(rowText(hp.console, 20).find("Saved"), std::string::npos);
    if (link) {
      EXPECT_EQ(hp.files.kind(kSettingsFileName), Kind::link);
      // Had the save followed the link, these bytes would have changed.
      EXPECT_EQ(hp.files.contents("elsewhere"), "untouched");
    } else {
      EXPECT_EQ(hp.files.kind(kSettingsFileName), Kind::directory);
    }
  }
}

// The 44 bytes a saved file should hold: the title padded with blanks to 40, then four fixed
// bytes. The length 4 is spelled out because the first of them is zero, where a plain literal
// would end.
std::string record(std::string_view title) {
  std::string r(title);
  r.resize(40, ' ');
  return r + std::string("\x00\xD4\xEF\x47", 4);
}

// Whatever makes the save fail, the user is told for two seconds, the
// heading in force stays, and the file is the one there was, with the mode it
// had (or still none).
TEST(TitleEdit, AFailedSaveSaysSoAndLeavesTheOldFileAsItWas) {
  using Faults = MemoryFileStore::Faults;
  // One way for a save to fail, and the file it meets. The mode counts only where a file is
  // present.
  const struct {
    const char* what;
    bool present;
    void (*fail)(Faults& f);
    int mode = 0444;
  } cases[] = {
      {"disk full", true, [](Faults& f) { f.spaceLeft = 0; }},
      {"disk full, no file yet", false, [](Faults& f) { f.spaceLeft = 0; }},
      {"short write", true, [](Faults& f) { f.shortWrite = true; }},
      {"rename refused", true, [](Faults& f) { f.renameRefused = true; }},
      {"rename refused, no file yet", false, [](Faults& f) { f.renameRefused = true; }},
      {"disk full, a file left writable", true, [](Faults& f) { f.spaceLeft = 0; }, 0644},
      {"rename refused, a private file", true, [](Faults& f) { f.renameRefused = true; }, 0600},
      // The file stays read-only, so the write itself is refused.
      {"mode cannot be lifted", true, [](Faults& f) { f.modeChangeRefused = true; }},
  };
  const std::string old = record("Old Heading");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario w("1993-11-16 09:00:00");
    HeadlessPlatform& hp = w.hp;
    App& app = w.app;
    if (c.present) hp.files.putFile(kSettingsFileName, old, c.mode);
    c.fail(hp.files.faults);
    hp.keyboard.keys("<Ctrl-F5>my calendar<Enter>Y");
    w.run();
    ASSERT_EQ(w.waits.size(), 1u);
    EXPECT_EQ(w.waits[0].seconds, 2);
    EXPECT_NE(rowText(w.waits[0].screen, 20).find(" Title Heading could not be Saved! "),
              std::string::npos);
    EXPECT_EQ(rowText(hp.console, 20).find("Saved"), std::string::npos);

    // Without a file the heading in force is the start-up prompt, and it must survive the failure
    // too.
    std::string heading = c.present ? "Old Heading" : "Press Ctrl-F5 to set a title heading";
    EXPECT_EQ(app.state.titleHeading, heading);
    EXPECT_TRUE(screenHas(hp.console, 4, titleColumnFor(heading), heading));
    EXPECT_EQ(app.state.settingsFileFound, c.present);
    if (c.present) {
      EXPECT_EQ(hp.files.contents(kSettingsFileName), old);
      // The exact mode has to come back: 0600 must not return as 0644 or 0444.
      EXPECT_EQ(hp.files.mode(kSettingsFileName), c.mode);
    }
    // Counting names shows that a refused rename leaves no half-finished second file behind.
    EXPECT_EQ(hp.files.names().size(), c.present ? 1u : 0u);
  }
}

TEST(TitleEdit, ASavedHeadingIsInForceAtOnceAndAtTheNextStart) {
  Scenario s("1993-11-16 09:00:00");
  s.keys("<Ctrl-F5>my calendar");
  // The first Enter ends the edit, the second takes the proposed Y.
  s.keys("<Enter><Enter>");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 4, 35, "My Calendar"));
    // The title starts at 41 less half its length, halves rounded down: 11 characters give 35, 35
    // give 23 and none gives 41.
    EXPECT_EQ(s.app.state.titleColumn, 35);
    EXPECT_TRUE(s.app.state.settingsFileFound);
    EXPECT_EQ(fileBytes(s), record("My Calendar"));
    EXPECT_EQ(modeOf(s), 0444);
  });
  // The second save must lift the read-only attribute to get through.
  // 35 characters fill the field up to its last cell, where any key ends it.
  s.keys("<Ctrl-F5>").keys(std::string(35, 'x'));
  // Enter only ends the full field. The first N declines the save and the second declines to quit,
  // which comes round to saving after all.
  s.keys("<Enter>NN");
  s.run();
  std::string heading = "X" + std::string(34, 'x');
  EXPECT_EQ(s.app.state.titleHeading, heading);
  EXPECT_TRUE(screenHas(s.hp.console, 4, 23, heading));
  EXPECT_EQ(fileBytes(s), record(heading));
  EXPECT_EQ(modeOf(s), 0444);

  // A second program given the bytes and mode the first one left stands for the next start.
  Scenario again("1993-11-17 09:00:00");
  again.hp.files.putFile(kSettingsFileName, fileBytes(s), modeOf(s));
  again.run();
  EXPECT_TRUE(screenHas(again.hp.console, 4, 23, heading));
}

// The heading's edge: a 36th character typed gets no room in it, shown or
// saved; the 35th ends the field, and the key after it is only a wrong
// answer to the question, which the Enters after it answer.
TEST(TitleEdit, AThirtySixthCharacterIsNeitherShownNorSaved) {
  Scenario s("1993-11-16 09:00:00");
  s.keys("<Ctrl-F5>").keys(std::string(36, 'q'));
  s.keys("<Enter><Enter>");
  s.run();
  std::string heading = "Q" + std::string(34, 'q');
  EXPECT_EQ(s.app.state.titleHeading, heading);
  EXPECT_TRUE(screenHas(s.hp.console, 4, 23, heading));
  EXPECT_EQ(s.hp.console.at(4, 58).ch, ' ') << "a 36th character on the screen";
  EXPECT_EQ(fileBytes(s), record(heading));
}

// Two calendars on one settings directory, both started before there was a
// file: the first saves, and the second's save must still go through, over
// the read-only file it did not know of. Each save looks at the file as it is
// then; the other way round, a file gone since the start is simply made anew.
TEST(TitleEdit, ASaveLooksAtTheFileAsItIsAtTheMomentOfSaving) {
  {
    SCOPED_TRACE("the other window saved first");
    MemoryFileStore shared;
    Scenario first("1993-11-16 09:00:00", shared);
    Scenario second("1993-11-16 09:00:00", shared);
    first.keys("<Ctrl-F5>first window<Enter>Y");
    // The second is up, with no file found, when the first saves.
    second.hp.keyboard.checkpoint([&] { first.run(); });
    second.keys("<Ctrl-F5>second window<Enter>Y");
    second.run();
    EXPECT_EQ(first.app.state.titleHeading, "First Window");
    EXPECT_TRUE(second.waits.empty()) << "no failure notice";
    EXPECT_EQ(second.app.state.titleHeading, "Second Window");
    EXPECT_TRUE(second.app.state.settingsFileFound);
    EXPECT_EQ(shared.contents(kSettingsFileName), record("Second Window"));
    EXPECT_EQ(shared.mode(kSettingsFileName), 0444);
  }
  {
    SCOPED_TRACE("the file was removed since the start");
    Scenario w("1993-11-16 09:00:00");
    w.hp.files.putFile(kSettingsFileName, record("Old Heading"), 0444);
    w.hp.keyboard.checkpoint([&] { w.hp.files.remove(kSettingsFileName); });
    w.keys("<Ctrl-F5>new heading<Enter>Y");
    w.run();
    EXPECT_TRUE(w.waits.empty()) << "no failure notice";
    EXPECT_EQ(w.app.state.titleHeading, "New Heading");
    EXPECT_EQ(fileBytes(w), record("New Heading"));
    EXPECT_EQ(modeOf(w), 0444);
  }
}

TEST(TitleEdit, TheEmptyHeadingIsSavedFromAnUntouchedOrAnEmptiedField) {
  for (bool emptied : {false, true}) {
    SCOPED_TRACE(emptied ? "Esc, Enter" : "Enter");
    Scenario s("1993-11-16 09:00:00");
    s.keys("<Ctrl-F5>");
    // Esc once empties the field and stays in the edit, so Enter ends it by the emptied-field
    // path.
    if (emptied) s.keys("abc<Esc>");
    s.keys("<Enter>y");
    s.run();
    EXPECT_EQ(s.app.state.titleHeading, "");
    EXPECT_EQ(s.app.state.titleColumn, 41);
    // An empty heading is still a full record, 40 blanks and the four bytes, not a missing file.
    EXPECT_EQ(fileBytes(s), record(""));
    EXPECT_EQ(s.text(4, 21, 39), std::string(39, ' '));
  }
}

// A store that keeps its one file in memory, logs what the command asks of
// it, and fails where told: the order of the attribute changes around the
// write is the point.
class LoggingStore : public FileStore {
 public:
  struct File : RecordFile {
    File(LoggingStore& s, bool readOnly) : store(s), readOnly(readOnly) {}
    std::string read(int) override { return store.bytes; }
    // Logged before the refusal, so a write that was turned away still shows in the log.
    bool write(int n, std::string_view b) override {
      store.log += "write " + std::to_string(n) + ", ";
      if (readOnly) return false;
      staged = std::string(b);
      return true;
    }
    // Staged bytes reach the store only here. A failing close returns first and leaves the old
    // bytes, as an atomic replacement would.
    bool close() override {
      store.log += "close, ";
      if (store.closeFails) return false;
      if (!staged.empty()) store.bytes = staged;
      store.present = true;
      return true;
    }
    LoggingStore& store;
    bool readOnly;
    std::string staged;
  };
  // A file with attributes set is found only when the mask has the hidden bit. writeSettings
  // relies on this to learn which attributes to put back.
  bool exists(std::string_view, int mask) override {
    return present && (attributes == 0 || (mask & attr::kHidden) != 0);
  }
  std::unique_ptr<RecordFile> open(std::string_view name, int length) override {
    log += "open " + std::string(name) + " " + std::to_string(length) + ", ";
    // Whether the file is read-only is fixed at opening, so lifting the attributes after open
    // would come too late for the write.
    return std::make_unique<File>(*this, attributes == 3);
  }
  // Fails while there is no file. On a first save the attributes can therefore be set only after
  // close has made the file present.
  bool setAttributes(std::string_view, int a) override {
    log += "attributes " + std::to_string(a) + ", ";
    if (!present) return false;
    attributes = a;
    return true;
  }
  bool present = false;
  int attributes = 0;
  bool closeFails = false;
  std::string bytes;
  std::string log;
};

TEST(TitleEdit, AttributesAreLiftedOnlyAroundTheWrite) {
  // The file as found, whether close fails, and the exact calls expected in order. foundAttributes
  // is what a failed save must restore; 3 is read-only and hidden.
  struct Case {
    bool present;
    bool closeFails;
    std::string_view log;
    bool saved;
    int foundAttributes = 3;
  };
  const Case cases[] = {
      {false, false, "open C:\\!CAL$.$$$ 44, write 1, close, attributes 3, ", true},
      {true, false, "attributes 0, open C:\\!CAL$.$$$ 44, write 1, close, attributes 3, ", true},
      // The disk is full: the attributes go back, the heading stays.
      {true, true, "attributes 0, open C:\\!CAL$.$$$ 44, write 1, close, attributes 3, ", false},
      // A file found writable stays writable when the save fails.
      {true, true, "attributes 0, open C:\\!CAL$.$$$ 44, write 1, close, attributes 0, ", false, 0},
      {true, false, "attributes 0, open C:\\!CAL$.$$$ 44, write 1, close, attributes 3, ", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    LoggingStore store;
    store.present = c.present;
    store.attributes = c.present ? c.foundAttributes : 0;
    store.bytes = c.present ? record("Old") : "";
    store.closeFails = c.closeFails;
    Scenario s("1993-11-16 09:00:00", store);
    HeadlessPlatform& hp = s.hp;
    App& app = s.app;
    app.state.titleHeading = "Old";
    // Set by hand because no start-up runs here; this flag decides whether writeSettings lifts the
    // attributes first.
    app.state.settingsFileFound = c.present;
    // No Ctrl-F5, since the command is called directly below.
    hp.keyboard.keys("new<Enter><Enter>");
    EXPECT_EQ(runTitleEdit(app).level, RedrawLevel::fullRedraw);
    EXPECT_EQ(store.log, c.log);
    EXPECT_EQ(store.attributes, c.saved ? 3 : store.present ? c.foundAttributes : 0);
    EXPECT_EQ(store.bytes, c.saved ? record("New") : record("Old"));
    EXPECT_EQ(app.state.titleHeading, c.saved ? "New" : "Old");
    EXPECT_EQ(app.state.settingsFileFound, c.present || c.saved);
    // The only timed wait is the failure notice.
    EXPECT_EQ(s.waits.size(), c.saved ? 0u : 1u);
    EXPECT_FALSE(hp.console.cursorVisible());
  }
}

}  // namespace
}  // namespace qx
