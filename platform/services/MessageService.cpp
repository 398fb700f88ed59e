/*
 * Turns message requests into answers. Both msgBox() forms build a Request and pass it to the
 * service in the slot; by default that is the Qt one, which runs a modal box and maps the clicked
 * button back to an Answer. answersOf() is the shared table: it decides which buttons the box
 * gets, which answers can come back and what a default button number refers to. A new button set
 * therefore has to be added there before the rest can work with it.
 */
#include "MessageService.h"

#include "platform/vb/ServiceSlot.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::StandardButton standardButton(MessageService::Answer answer) {
    switch (answer) {
    case MessageService::Answer::OK: return QMessageBox::Ok;
    case MessageService::Answer::Cancel: return QMessageBox::Cancel;
    case MessageService::Answer::Abort: return QMessageBox::Abort;
    case MessageService::Answer::Retry: return QMessageBox::Retry;
    case MessageService::Answer::Ignore: return QMessageBox::Ignore;
    case MessageService::Answer::Yes: return QMessageBox::Yes;
    case MessageService::Answer::No: return QMessageBox::No;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new Answer lacks a case.
    return QMessageBox::Ok;
}

class QtMessageService final : public MessageService {
public:
    Answer show(const Request& request) override {
        QMessageBox box(QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText); // names and chart text never turn into markup
        box.setText(request.text);
        box.setWindowTitle(request.title);
        switch (request.icon) {
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
        }
        // This one list both adds the buttons and translates the click back, so an answer outside
        // the requested set cannot be returned.
        const QList<Answer> answers = answersOf(request.buttons);
        for (Answer answer : answers)
            box.addButton(standardButton(answer));
        box.setDefaultButton(standardButton(defaultAnswer(request)));
        // Esc and the close box count as Cancel where the set has it, and as the only button in a
        // one-button box. For the other sets, such as AbortRetryIgnore, the choice is left to Qt.
        if (answers.contains(Answer::Cancel))
            box.setEscapeButton(standardButton(Answer::Cancel));
        else if (answers.size() == 1)
            box.setEscapeButton(standardButton(answers.first()));
        box.exec();
        const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
        for (Answer answer : answers) {
            if (standardButton(answer) == chosen)
                return answer;
        }
        // Closed without a button (only possible where Esc or the close box maps to none).
        return answers.contains(Answer::Cancel) ? Answer::Cancel : defaultAnswer(request);
    }
};

// The service in use: the installed one, else the Qt version made on first use.
using Slot = vb::ServiceSlot<MessageService, QtMessageService>;

} // namespace

MessageService::Answer MessageService::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                                              int defaultButton) {
    // The braces fill Request by position, in its field order (icon before buttons), which differs
    // from the parameter order here.
    return instance().show({text, title, icon, buttons, defaultButton});
}

MessageService::Answer MessageService::msgBox(const QString& text, int flags, const QString& title) {
    return instance().show(fromFlags(text, flags, title));
}

// Each part sits in its own bits. For 292 (4 + 32 + 256) the low three bits give 4, YesNo; the
// mask 0x70 gives 32, Question; and bits 8 and 9 give 1, so the default is button 2, which is No.
// Button values 6 and 7 become OK, and an icon value without an enumerator, such as 80, becomes
// None, so neither cast yields an unnamed value.
MessageService::Request MessageService::fromFlags(const QString& text, int flags, const QString& title) {
    Request request;
    request.text = text;
    request.title = title;
    const int buttons = flags & 0x7;
    request.buttons = buttons <= 5 ? Buttons(buttons) : Buttons::OK;
    const int icon = flags & 0x70;
    request.icon = (icon == 16 || icon == 32 || icon == 48 || icon == 64) ? Icon(icon) : Icon::None;
    request.defaultButton = ((flags & 0x300) >> 8) + 1;
    return request;
}

QList<MessageService::Answer> MessageService::answersOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::OK};
}

MessageService::Answer MessageService::defaultAnswer(const Request& request) {
    const QList<Answer> answers = answersOf(request.buttons);
    // The request counts from 1, the list from 0. With YesNo, 2 gives No, while 3 is past the end
    // and gives Yes.
    const int i = request.defaultButton - 1;
    return (i >= 0 && i < answers.size()) ? answers.at(i) : answers.first();
}

MessageService& MessageService::instance() {
    return Slot::instance();
}

void MessageService::setInstance(std::unique_ptr<MessageService> service) {
    Slot::setInstance(std::move(service));
}

// Makes a separate object on each call and leaves the slot alone; the class itself is visible only
// in this file.
std::unique_ptr<MessageService> MessageService::createQtService() {
    return std::make_unique<QtMessageService>();
}
