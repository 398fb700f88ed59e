#pragma once
// The style list ("Edit Style"): every style the wizard knows, with its type and the chart objects
// it is applied to. Edit opens the selected style in the designer in edit mode; Delete removes it
// from the registry and from every object and rewrites the chart's `styles` element at once.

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
#include <memory>

class QTreeWidget;
class frmStyles;

class frmStyleEdit final : public Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmStyleEdit)
public:
    frmStyleEdit();
    ~frmStyleEdit() override;

    /// Read by the opener; the load sets it False and nothing sets it True.
    bool bNeedToUnload = false;

    void EditSelectedStyle();
    void DeleteSelectedStyle();
    /// Style name to the objects it is applied to, each followed by ",", in the order of the chart's
    /// `apply` elements.
    static vb::OrderedDict<QString, QString> GetStyleObjects(const QString& chartXml);
    /// Enables only tab `tab` of the designer and shows it.
    static void SelectNavigationPanel(frmStyles& form, int16_t tab);
    /// The list index of an animation parameter code ("_x" 0 ... "_rotate" 5, else 0).
    static int GetAnimationParamIndex(const QString& param);

    // Controls, valid while loaded.
    ControlArray<Label> Label1;
    Label* btnTitlebar = nullptr;
    Image* btnCross = nullptr;
    ImageList ImageList1{QStringLiteral("ImageList1")};
    QPointer<QTreeWidget> ListView1;
    ControlArray<QVButton> btnArray;
    QPointer<PictureBox> btnHelp;

protected:
    void createControls(FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void FillStyleList();
    /// Fills the designer's page of `tab` from a stored style.
    static void ShowStyle(frmStyles& form, int16_t tab, const QString& name, const QString& xml);

    std::unique_ptr<cAdvWindGUIHandler> m_frame;
};
