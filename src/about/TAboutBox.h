#pragma once

#include "about/AboutServices.h"
#include "about/PopupRepeatGuard.h"
#include "about/RainAnimation.h"
#include "about/RainSurface.h"
#include "ui/WindowDrag.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// The about box: product name, version and icon on a black tool window, a
// falling-character animation in the margin round the central panel, the home page
// link and an "Info" menu with the credits, uninstall and licence pages. Made anew for
// each opening; the animation runs while it is open and stops when it closes.
//
// The animation draws each step into an off-screen picture and repaints only the
// cells that changed: a window is drawn only from its paint event.
class TAboutBox final : public QDialog, public DragState {
    Q_OBJECT

public:
    static constexpr int DesignClientWidth = 446;
    static constexpr int DesignClientHeight = 374;
    static constexpr int AnimationIntervalMs = 50;

    explicit TAboutBox(AboutServices services, QWidget *parent = nullptr);
    ~TAboutBox() override;

    QWidget *Panel1 = nullptr;
    QLabel *Image2 = nullptr;       // banner
    QLabel *Tagline = nullptr;      // the banner's line under the name
    QLabel *Image1 = nullptr;       // icon
    QLabel *Label2 = nullptr;       // product name and version
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Info
    QLabel *Label5 = nullptr;       // web address
    QTimer *tmTimer = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Credits1 = nullptr;
    QAction *Howtouninstall1 = nullptr;
    QAction *LicensePrivacyPolicy1 = nullptr;

    const RainAnimation &rain() const { return m_rain; }
    const RainSurface &surface() const { return m_surface; }

public slots:
    void RainTick();
    void BitBtn2Click();
    void Label5Click();
    void Credits1Click();
    void Howtouninstall1Click();
    void LicensePrivacyPolicy1Click();

public:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void layOut();
    void FormCreate();
    void StartRain();
    void ResetRain();
    void repaintChanged();
    QString tr_(const QString &text) const;
    void openLink(const QString &address) const;

    AboutServices m_services;
    RainAnimation m_rain;
    RainSurface m_surface;
    PopupRepeatGuard m_popupGuard;
    QSize m_bitmapSize;
};
