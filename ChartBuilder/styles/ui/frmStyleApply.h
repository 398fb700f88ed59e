#pragma once
// The style application window: pick a chart object of the current chart type on the left, tick
// the styles it carries on the right, see every object's styles below. Ticks change only the
// registry's applications; "Apply" writes the registry into the chart, "Close" drops every
// application and writes nothing. In trend-line mode only the objects named "...TREND..." are listed.

#include "common/ui/cAdvWindGUIHandler.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/QVButton.h"
#include "platform/vb/OrderedDict.h"

#include <QPointer>
#include <cstdint>
#include <memory>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

class frmStyleApply final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmStyleApply)
public:
    frmStyleApply();
    ~frmStyleApply() override;

    /// Set by the opener before the load: the chart type whose objects are listed, and the mode.
    int32_t qvChartType = 0;
    bool bShowOnlyForTrendLines = false;

    /// What "Apply" does: the registry into the preview's chart XML and the grid.
    void ApplyStyles_cmd_Click();
    /// What "Close" does: no application left, the window unloaded.
    void CloseWindow();
    /// The ticks of the selected object from the registry (selecting a row runs it).
    void CheckElementStyles();
    /// The selected object's set rebuilt from the ticks (a tick runs it).
    void UpdateElementStyles();
    void FillAppliedStyles();

    // Controls, valid while loaded.
    ControlArray<Label> Label1;
    Label* btnTitlebar = nullptr;
    Image* btnCross = nullptr;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    QPointer<QTreeWidget> ListView1;
    QPointer<QListWidget> Styles_lst;
    QPointer<QTreeWidget> AddedStyles_lv;
    ControlArray<QVButton> btnArray;
    QPointer<PictureBox> HELP;

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadApplications(const QString& chartXml);
    void FillStyleList();
    void selectionChanged();
    QString selectedElement() const;

    std::unique_ptr<cAdvWindGUIHandler> m_frame;
    bool bSettingChecks = false;
};
