#pragma once

#include <QString>
#include <QWindow>

#include <memory>

namespace zv::app::firewall {

// Where the rules live: the system's firewall. This system has none that
// the program manages (the null backend); tests install a fake.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool available() const = 0;
    virtual bool ruleExists(const QString& name) = 0;
    // Runs one command line with administrator rights; false with the reason.
    virtual bool runElevated(const QString& command, WId parentWindow, QString* error) = 0;
    // The executable a rule lets in.
    virtual QString programPath() const;
};

// Replaces the backend (null restores the system's); a new backend starts
// with a cleared temporary-rule flag.
void setBackend(std::unique_ptr<Backend> backend);

// Whether the system has a firewall the program manages.
bool available();

// Rule names and the state of the rules.
QString permanentRuleName();
QString temporaryRuleName();
bool ruleExists(const QString& name);
int ruleState();  // 0 none, 1 the temporary rule exists, 2 only the permanent one
bool temporaryRuleAdded();

// The command that replaces any rule of the program by the chosen one; empty
// with the reason for a program path the command interpreter would act on.
QString addCommand(bool permanent, const QString& programPath, QString* error);
QString removeCommand();

bool addRule(bool permanent, WId parentWindow, QString* error);
bool removeRules(WId parentWindow, QString* error);
bool runElevated(const QString& command, WId parentWindow, QString* error);

} // namespace zv::app::firewall
