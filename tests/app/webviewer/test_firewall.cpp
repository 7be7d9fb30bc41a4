// The firewall rules through a fake backend that records commands and keeps
// the rules the commands leave.
#include "app/webviewer/firewall.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace fw = zv::app::firewall;

namespace {

// Shared between a test and the backend: the test sets `decline` and `path` and reads back what
// the backend left in `rules` and `commands`.
struct FakeState {
    QSet<QString> rules;
    QStringList commands;
    bool decline = false;
    QString path = QStringLiteral("C:\\Program Files\\Orvane\\orvane.exe");
};

// Applies the delete and add commands it is given, as netsh would.
class FakeBackend : public fw::Backend {
public:
    // The state is borrowed and must outlive the backend.
    explicit FakeBackend(FakeState* state) : state(state) {}
    bool available() const override { return true; }
    bool ruleExists(const QString& name) override { return state->rules.contains(name); }
    QString programPath() const override { return state->path; }
    bool runElevated(const QString& command, WId, QString* error) override
    {
        // Recorded before the decline check, so a declined command is listed too; an empty list
        // therefore means that the backend was never asked to run anything.
        state->commands << command;
        // Returns before the rules are touched, like a user answering no to the elevation
        // question.
        if (state->decline) {
            if (error)
                *error = QStringLiteral("declined");
            return false;
        }
        // One command line can chain several steps. They are applied from left to right, so
        // delete, delete, add leaves just the added rule.
        static const QRegularExpression step("(delete|add) rule name=\"([^\"]+)\"");
        for (auto it = step.globalMatch(command); it.hasNext();) {
            const auto match = it.next();
            if (match.captured(1) == QLatin1String("delete"))
                state->rules.remove(match.captured(2));
            else
                state->rules.insert(match.captured(2));
        }
        return true;
    }

private:
    FakeState* state;
};

// The installed backend points into this fixture's `state`, so TearDown takes it out again before
// the fixture is destroyed.
struct Firewall : ::testing::Test {
    FakeState state;
    void SetUp() override { fw::setBackend(std::make_unique<FakeBackend>(&state)); }
    void TearDown() override { fw::setBackend(nullptr); }
};

} // namespace

TEST_F(Firewall, ExactCommands)
{
    // The deletes come first in each command, for both names, so adding one kind of rule also
    // clears the other and repeating an add leaves no duplicates.
    const QString del = "netsh advfirewall firewall delete rule name=\"%1\" >nul 2>&1";
    const QString deleteBoth = del.arg("Orvane Web viewer (temporary)") + " & " + del.arg("Orvane Web viewer");
    QString error;
    // The first argument picks the rule: false gives the temporary one for all profiles, true the
    // lasting one for private and domain networks.
    ASSERT_TRUE(fw::addRule(false, 0, &error));
    ASSERT_TRUE(fw::addRule(true, 0, &error));
    ASSERT_TRUE(fw::removeRules(0, &error));
    ASSERT_EQ(state.commands.size(), 3);
    EXPECT_EQ(state.commands[0], deleteBoth + " & netsh advfirewall firewall add rule name=\"Orvane Web viewer (temporary)\" "
                                              "dir=in action=allow program=\"C:\\Program Files\\Orvane\\orvane.exe\" "
                                              "protocol=TCP profile=any enable=yes");
    EXPECT_EQ(state.commands[1], deleteBoth + " & netsh advfirewall firewall add rule name=\"Orvane Web viewer\" "
                                              "dir=in action=allow program=\"C:\\Program Files\\Orvane\\orvane.exe\" "
                                              "protocol=TCP profile=private,domain enable=yes");
    // Deleting a rule that does not exist makes netsh report failure; the closing exit /b 0 gives
    // the chain a zero result all the same.
    EXPECT_EQ(state.commands[2], deleteBoth + " & exit /b 0");
}

TEST_F(Firewall, PathsTheInterpreterWouldActOnAreRefused)
{
    // A quote would end the quoted path, percent signs and exclamation marks can expand variables,
    // and a line break would end the command.
    for (const char* path : {"C:\\Or\"vane\\o.exe", "C:\\100%\\o.exe", "C:\\%PATH%\\o.exe", "C:\\Hi!\\o.exe",
                             "C:\\a\rb\\o.exe", "C:\\a\nb\\o.exe"}) {
        state.path = QString::fromLatin1(path);
        QString error;
        EXPECT_FALSE(fw::addRule(false, 0, &error)) << path;
        EXPECT_FALSE(error.isEmpty()) << path;
        // The message must stay on one line even when the refused path has a line break in it.
        EXPECT_FALSE(error.contains('\n') || error.contains('\r')) << path;
    }
    EXPECT_TRUE(state.commands.isEmpty());  // nothing ran
    EXPECT_FALSE(fw::temporaryRuleAdded());
    // Ampersand, caret and parentheses are plain text inside quotes, so these paths are accepted.
    // addCommand just builds the text and runs nothing.
    for (const char* fine : {"C:\\Program Files (x86)\\Orvane & Co\\o.exe", "D:\\Tools^\\o.exe", "/opt/orvane/bin/orvane"}) {
        QString error;
        EXPECT_FALSE(fw::addCommand(true, QString::fromLatin1(fine), &error).isEmpty()) << fine;
    }
}

TEST_F(Firewall, TemporaryFlagAndRuleStateFollowTheChanges)
{
    // The states are 0 for no rule, 1 for the temporary and 2 for the lasting one.
    EXPECT_EQ(fw::ruleState(), 0);
    QString error;
    ASSERT_TRUE(fw::addRule(false, 0, &error));
    EXPECT_EQ(fw::ruleState(), 1);
    EXPECT_TRUE(fw::temporaryRuleAdded());
    ASSERT_TRUE(fw::addRule(true, 0, &error));  // "Always allow" replaces the temporary rule
    EXPECT_EQ(fw::ruleState(), 2);
    EXPECT_FALSE(fw::temporaryRuleAdded());
    EXPECT_EQ(state.rules, QSet<QString>{"Orvane Web viewer"});

    state.decline = true;  // a declined question changes nothing
    EXPECT_FALSE(fw::addRule(false, 0, &error));
    EXPECT_EQ(error, "declined");
    EXPECT_EQ(fw::ruleState(), 2);
    EXPECT_FALSE(fw::temporaryRuleAdded());
    state.decline = false;

    // Going back from the lasting to the temporary rule sets the flag again. The declined removal
    // after it must leave the flag set, since the rule is still there.
    ASSERT_TRUE(fw::addRule(false, 0, &error));
    state.decline = true;
    EXPECT_FALSE(fw::removeRules(0, &error));
    EXPECT_TRUE(fw::temporaryRuleAdded());
    state.decline = false;
    ASSERT_TRUE(fw::removeRules(0, nullptr));
    EXPECT_EQ(fw::ruleState(), 0);
    EXPECT_FALSE(fw::temporaryRuleAdded());
    EXPECT_TRUE(fw::removeRules(0, nullptr));  // nothing to remove is no failure

    // Both rules present (one added outside the program): the temporary one counts.
    state.rules = {"Orvane Web viewer", "Orvane Web viewer (temporary)"};
    // The state is looked up by rule name, while the flag remembers what the program itself added.
    // That is why the state is 1 here although the flag stays false.
    EXPECT_EQ(fw::ruleState(), 1);
    EXPECT_FALSE(fw::temporaryRuleAdded());
}

// A plain TEST, so the fixture installs no fake. Without a usable firewall, adding must fail with
// a message while removing succeeds, so that closing the program reports no error.
TEST(FirewallHere, NoFirewallIsTouchedOnThisSystem)
{
    fw::setBackend(nullptr);
    EXPECT_EQ(fw::ruleState(), 0);
    EXPECT_FALSE(fw::temporaryRuleAdded());
    QString error;
    EXPECT_FALSE(fw::addRule(false, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(fw::temporaryRuleAdded());
    EXPECT_TRUE(fw::removeRules(0, nullptr));  // what the main window's close does
}
