/*
 * Checks the doubles by playing the program's part: a test scripts keys or queues sounds, makes
 * the calls a program would make, and compares the results with the simulated time that passed.
 * Each test builds its own platform or shell, so elapsed time starts at zero and no script carries
 * over.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(HeadlessKeyboard, PressedKeysComeWhenTheProgramAsksAndSurviveADiscard) {
  HeadlessPlatform hp;
  hp.keyboard.keys("ab");
  hp.keyboard.discardPending();
  EXPECT_EQ(keyName(hp.keyboard.poll(1.0)), "a");
  EXPECT_EQ(hp.keyboard.readChar(), 'b');
  EXPECT_THROW(hp.keyboard.poll(1.0), ScenarioEnded);
}

TEST(HeadlessKeyboard, PollWaitsInSimulatedTimeForATimedKey) {
  HeadlessPlatform hp;
  hp.keyboard.keysAt(5.0, "<F1>");
  EXPECT_TRUE(hp.keyboard.poll(2.0).isNone());
  EXPECT_NEAR(hp.time.elapsed(), 2.0, 1e-6);
  // The poll could run to 12 seconds but stops at the key, 3 seconds after the first one ended.
  EXPECT_EQ(keyName(hp.keyboard.poll(10.0)), "F1");
  EXPECT_NEAR(hp.time.elapsed(), 5.0, 1e-6);
}

TEST(HeadlessKeyboard, ExtendedKeysReadAsZeroInTheBlockingRead) {
  HeadlessPlatform hp;
  hp.keyboard.keys("<Left>");
  EXPECT_EQ(hp.keyboard.readChar(), 0);
}

TEST(HeadlessKeyboard, KeysTypedDuringAWaitArePendingUnlessDiscarded) {
  HeadlessPlatform hp;
  hp.keyboard.keysDuringWait("x");
  hp.keyboard.keysDuringWait("y");
  EXPECT_TRUE(hp.keyboard.wait(3.0));
  EXPECT_NEAR(hp.time.elapsed(), 3.0, 1e-6);
  EXPECT_EQ(keyName(hp.keyboard.poll()), "x");
  // The wait typed both keys, so "y" is pending here and the discard loses it for good.
  hp.keyboard.discardPending();
  EXPECT_THROW(hp.keyboard.poll(), ScenarioEnded);
}

TEST(HeadlessKeyboard, F10TrapEndsAWaitEarly) {
  HeadlessPlatform hp;
  hp.keyboard.keysAt(2.5, "<F10>");
  hp.keyboard.armF10Trap(false);
  EXPECT_TRUE(hp.keyboard.wait(1.0));
  // The second wait ends at 2.0 and the third breaks at 2.5, which makes the pair false.
  EXPECT_FALSE(hp.keyboard.wait(1.0) && hp.keyboard.wait(1.0));
  EXPECT_NEAR(hp.time.elapsed(), 2.5, 1e-6);
  EXPECT_TRUE(hp.keyboard.f10TrapFired());
  hp.keyboard.disarmF10Trap();
}

TEST(HeadlessKeyboard, ACheckpointRunsWhenTheProgramIsIdle) {
  HeadlessPlatform hp;
  int seen = 0;
  hp.keyboard.keys("a");
  hp.keyboard.checkpoint([&] { seen = 1; });
  EXPECT_EQ(keyName(hp.keyboard.poll()), "a");
  // One poll types one key and stops, leaving the checkpoint in the script; the next poll runs it
  // and then finds nothing to type.
  EXPECT_EQ(seen, 0);
  EXPECT_THROW(hp.keyboard.poll(), ScenarioEnded);
  EXPECT_EQ(seen, 1);
}

TEST(HeadlessSpeaker, TonesQueueBehindEachOther) {
  HeadlessPlatform hp;
  hp.speaker.tone(175, 4);
  hp.speaker.tone(125, 2);
  ASSERT_EQ(hp.speaker.events().size(), 2u);
  EXPECT_NEAR(hp.speaker.events()[1].startsAt, 4 / kTicksPerSecond, 1e-9);
  EXPECT_NEAR(hp.speaker.queuedSeconds(), 6 / kTicksPerSecond, 1e-9);
  EXPECT_EQ(hp.speaker.tones(), (std::vector<std::pair<double, double>>{{175, 4}, {125, 2}}));
}

TEST(HeadlessShellRunner, DirectoryCommandsActOnTheSharedLocation) {
  HeadlessShellRunner shell;
  shell.run("CD\\");
  EXPECT_EQ(shell.currentLocation(), "C:\\");
  shell.run("D:");
  EXPECT_EQ(shell.currentLocation(), "D:\\");
  shell.run("CD \\WORK");
  EXPECT_EQ(shell.currentLocation(), "D:\\WORK");
}

}  // namespace
}  // namespace qx
