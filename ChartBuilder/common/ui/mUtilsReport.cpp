/*
 * Builds the debug text about the chart controls of the active presentation, and opens the status
 * page in the shell. The report walks the slides and their shapes, keeps controls with the chart
 * ProgID, and adds a block of separately read lines for each. Failures are caught at three depths,
 * the single line, the shapes of one slide and the fetching of the slides, so text gathered before
 * a failure is kept.
 */
#include "mUtilsReport.h"

#include "CommonAPIs.h"
#include "common/mReg_Handler.h"
#include "common/mXMLUtils.h"

#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/services/WebSettings.h"
#include "platform/vb/StepLog.h"
#include "platform/vb/Text.h"

#include <QUrl>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The data XML goes on one line: every line break goes, CR LF and the bare LF of this
// platform's files alike.
QString withoutLineBreaks(QString text) {
    text.remove(kCrLf);
    text.remove(u'\n');
    text.remove(u'\r');
    return text;
}

// Appends one labelled line when its value can be read; a failing read leaves the line out.
template <typename ReadValue> void appendLine(QString& text, QStringView label, ReadValue&& read) {
    // The value is read before the text is touched, so a read that throws leaves no label without
    // a value behind.
    vb::skipOnError([&] {
        const QString value = read();
        text += label;
        text += value;
        text += kCrLf;
    });
}

void appendBlock(QString& text, IHostSlide& slide, IChartControlInfo& control) {
    // The value brings a line end of its own, which puts a blank line below the slide number.
    appendLine(text, u"Slide Number   : ", [&] { return QString::number(slide.slideNumber()) + kCrLf; });
    appendLine(text, u"ActiveX Name   : ", [&] { return control.Name().toText(); });
    appendLine(text, u"ActiveX Version: ", [&] { return control.version().toText(); });
    appendLine(text, u"Chart Name     : ",
               [&] { return Paths::join(control.ChartPath().toText(), control.GetChartName().toText()); });
    appendLine(text, u"Chart Width    : ", [&] { return control.Width().toText(); });
    appendLine(text, u"Chart Height   : ", [&] { return control.Height().toText(); });
    appendLine(text, u"Chart Version  : ", [&] {
        return IniFile::read(mReg_Handler::VersionFilePath(), QStringLiteral("ChartVersion"),
                             control.GetChartName().toText().toLower());
    });
    appendLine(text, u"Chart Data     : ", [&] { return withoutLineBreaks(control.setDataXML().toText()); });
}

// The active presentation's slides; none when there is no such presentation or it cannot be read.
QList<std::shared_ptr<IHostSlide>> presentationSlides(IHostApplication& application) {
    QList<std::shared_ptr<IHostSlide>> slides;
    vb::skipOnError([&] {
        const auto window = application.activeWindow();
        const auto presentation = window ? window->presentation() : nullptr;
        if (presentation)
            slides = presentation->slides();
    });
    return slides;
}

} // namespace

namespace mUtils {

QString GetPresentationDebugInfo(const std::shared_ptr<IHostApplication>& application) {
    if (!application)
        return QString();
    const QString stars(35, u'*');
    const QString chartProgId = QString::fromUtf16(kChartControlProgId).toLower();
    QString text;
    QString rememberedSlide;

    for (const auto& slide : presentationSlides(*application)) {
        if (!slide)
            continue;
        // A failure while reading this slide or its shapes ends the walk over its shapes.
        vb::skipOnError([&] {
            for (const auto& shape : slide->shapes()) {
                if (!shape || shape->type() != IHostShape::kControlType)
                    continue;
                if (shape->oleProgId().toLower() != chartProgId)
                    continue;
                const auto control = shape->oleObject();
                if (!control)
                    continue;
                const QString slideName = slide->name();
                // Slides are told apart by name. The star line closes a slide when a chart turns
                // up on a differently named one, and the first chart has no slide before it to
                // close. Two charts on slide A and one on B give A, "--", A, stars, B, and the
                // final stars come from the return below.
                if (slideName != rememberedSlide) {
                    if (!rememberedSlide.isEmpty())
                        text += stars + kCrLf;
                    rememberedSlide = slideName;
                } else if (!text.isEmpty()) {
                    text += QStringLiteral("--") + kCrLf;
                }
                appendBlock(text, *slide, *control);
            }
        });
    }

    if (vb::Trim(text).isEmpty())
        return QStringLiteral("No charts found");
    return text + stars + kCrLf;
}

void PostStatusLink() {
    const QString query = QStringLiteral("?status=") + mXMLUtils::UrlEncode(QString::fromUtf16(kStatusText));
    const QUrl url = WebSettings::address(WebSettings::statusPage(), QStringLiteral("/home/") + query);
    if (url.isEmpty()) {
        vb::StepLog::write(10, 0, QStringLiteral("No status page is set (web/statusPage)"), u"PostStatusLink",
                           u"mUtils");
        return;
    }
    // FullyEncoded keeps the percent escapes of the query; the default text form of a QUrl would
    // turn a %20 back into a blank.
    CommonAPIs::OpenInShell(0, url.toString(QUrl::FullyEncoded));
}

} // namespace mUtils
