/*
 * Builds the netsh command lines that add or delete the program's inbound firewall rules and hands
 * them to one exchangeable backend to run. addRule and removeRules each compose a command, pass it
 * through runElevated, and touch the shared temporary-rule flag only after that reports success.
 * Rule queries go straight to the backend, while the flag is this process's own record and is
 * never read back from the firewall.
 */
#include "app/webviewer/firewall.h"

#include <QCoreApplication>
#include <QDir>

namespace zv::app::firewall {

namespace {

// No firewall rule is touched on a system the program does not manage.
class NullBackend : public Backend {
public:
    bool available() const override { return false; }
    bool ruleExists(const QString&) override { return false; }
    bool runElevated(const QString&, WId, QString* error) override
    {
        if (error)
            *error = QCoreApplication::translate("zv::app::firewall", "This system has no firewall that Orvane can change.");
        return false;
    }
};

std::unique_ptr<Backend>& current()
{
    // Built on first use, so a caller during static initialisation still finds a backend;
    // current() is never null, because setBackend swaps null for a NullBackend.
    static std::unique_ptr<Backend> backend = std::make_unique<NullBackend>();
    return backend;
}

bool temporaryFlag = false;

QString deleteRule(const QString& name)
{
    // Output is discarded because deleting a rule that does not exist is an ordinary case here and
    // makes netsh complain.
    return QStringLiteral("netsh advfirewall firewall delete rule name=\"%1\" >nul 2>&1").arg(name);
}

} // namespace

QString Backend::programPath() const
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

void setBackend(std::unique_ptr<Backend> backend)
{
    current() = backend ? std::move(backend) : std::make_unique<NullBackend>();
    temporaryFlag = false;
}

bool available()
{
    return current()->available();
}

QString permanentRuleName()
{
    return QStringLiteral("Orvane Web viewer");
}

QString temporaryRuleName()
{
    return QStringLiteral("Orvane Web viewer (temporary)");
}

bool ruleExists(const QString& name)
{
    return current()->ruleExists(name);
}

int ruleState()
{
    // The temporary rule is asked for first, so 1 is returned even when both exist.
    if (ruleExists(temporaryRuleName()))
        return 1;
    return ruleExists(permanentRuleName()) ? 2 : 0;
}

bool temporaryRuleAdded()
{
    return temporaryFlag;
}

QString addCommand(bool permanent, const QString& programPath, QString* error)
{
    // Inside double quotes the interpreter still acts on these characters.
    static const QString unsafe = QStringLiteral("\"%!\r\n");
    for (const QChar c : programPath) {
        if (unsafe.contains(c)) {
            if (error)
                *error = QCoreApplication::translate("zv::app::firewall",
                    "Orvane's location (%1) contains a character that cannot be used in a firewall command. "
                    "Install Orvane in a folder without \", %, ! or line breaks in its name.")
                    .arg(QString(programPath).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            // Empty is the failure signal that addRule tests before anything runs elevated.
            return {};
        }
    }
    const QString name = permanent ? permanentRuleName() : temporaryRuleName();
    const QString add = QStringLiteral("netsh advfirewall firewall add rule name=\"%1\" dir=in action=allow "
                                       "program=\"%2\" protocol=TCP profile=%3 enable=yes")
                            .arg(name, programPath, permanent ? QStringLiteral("private,domain") : QStringLiteral("any"));
    // A single & continues whatever the previous command returned, so a missing old rule does not
    // stop the add. Both names are deleted, so switching kinds leaves no rule of the other kind
    // behind. The add stands last, so the line ends with its result.
    return deleteRule(temporaryRuleName()) + QStringLiteral(" & ") + deleteRule(permanentRuleName())
        + QStringLiteral(" & ") + add;
}

QString removeCommand()
{
    // The closing exit makes the line report 0 even if a delete found nothing to remove.
    return deleteRule(temporaryRuleName()) + QStringLiteral(" & ") + deleteRule(permanentRuleName())
        + QStringLiteral(" & exit /b 0");
}

bool runElevated(const QString& command, WId parentWindow, QString* error)
{
    return current()->runElevated(command, parentWindow, error);
}

bool addRule(bool permanent, WId parentWindow, QString* error)
{
    const QString command = addCommand(permanent, current()->programPath(), error);
    if (command.isEmpty())
        return false;
    if (!runElevated(command, parentWindow, error))
        return false;
    // Adding a permanent rule clears the flag, since the same command deleted the temporary one.
    temporaryFlag = !permanent;
    return true;
}

bool removeRules(WId parentWindow, QString* error)
{
    // Nothing to remove where no firewall is managed.
    if (!current()->available())
        return true;
    if (!runElevated(removeCommand(), parentWindow, error))
        return false;
    temporaryFlag = false;
    return true;
}

} // namespace zv::app::firewall
