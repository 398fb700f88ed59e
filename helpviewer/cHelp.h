#pragma once
// The bus class VurloHelp.cHelp: one viewer window serves every call; a later call navigates the
// same window, and a window the user closed is made again, centred.

#include "helpviewer/Form1.h"

#include <QDBusContext>
#include <QObject>
#include <QPointer>

class cHelp : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit cHelp(QString helpFolder, QObject* parent = nullptr);
    ~cHelp() override;

    /// The viewer window, or null when none is loaded.
    Form1* form() const { return m_form.data(); }
    bool isIdle() const { return m_form.isNull(); }

public slots:
    /// Shows the page, with its anchor, in the viewer window. A page of the Help folder that does
    /// not exist shows the contents page under a line that says so; any other path that is not a
    /// page of the Help folder is refused (a bus error) and changes nothing.
    void Show_Help(const QString& FileToOpen);
    /// Hides and discards the viewer window, if there is one.
    void Unload_Help();

private:
    QString m_helpFolder;
    QPointer<Form1> m_form;
};
