#pragma once
// The one way the windows show a message box: text, buttons, icon, title and default button, always
// as plain text. Injectable: tests install a scripted version that answers without showing anything.

#include <QString>
#include <memory>

class MessageService {
public:
    /// The button sets, with the old numbers.
    enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    /// The icons, with the old numbers.
    enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    /// The answers, with the old numbers.
    enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    struct Request {
        QString text;
        QString title = QStringLiteral("vurlo");
        Icon icon = Icon::None;
        Buttons buttons = Buttons::OK;
        int defaultButton = 1; ///< 1, 2 or 3: which button of the set is the default
        bool operator==(const Request&) const = default;
    };

    virtual ~MessageService() = default;
    /// Shows the box modally and returns the button chosen.
    virtual Answer show(const Request& request) = 0;

    /// Shows a box through the installed service.
    static Answer msgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
                         const QString& title = QStringLiteral("vurlo"), int defaultButton = 1);
    /// The same with the old combined flags: buttons + icon + default (0, 256 or 512).
    static Answer msgBox(const QString& text, int flags, const QString& title = QStringLiteral("vurlo"));
    /// A request from the old combined flags.
    static Request fromFlags(const QString& text, int flags, const QString& title);
    /// The answers of a button set, in the order the buttons stand.
    static QList<Answer> answersOf(Buttons buttons);
    /// The answer of the request's default button (the first one when the number is out of range).
    static Answer defaultAnswer(const Request& request);

    /// The installed service; the Qt message box when none was installed.
    static MessageService& instance();
    /// Installs a service; nullptr restores the Qt message box.
    static void setInstance(std::unique_ptr<MessageService> service);
    /// A service that shows Qt message boxes.
    static std::unique_ptr<MessageService> createQtService();
};
