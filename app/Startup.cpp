#include "app/Startup.h"

#include "app/About.h"
#include "app/AppIcon.h"
#include "app/Splash.h"
#include "index/Main.h"
#include "platform/vcl/Application.h"
#include "tutor/AboutRequest.h"
#include "tutor/Basict.h"

void StartUp() {
    Application->SetDesktopIdentity("Ostrel", OSTREL_DESKTOP_ID);
    LoadAppIcon(*Application->Icon());

    // Made directly, not through CreateForm, so that it never becomes the
    // main window. Nothing else paints it before the loop runs, so it is
    // painted here at once.
    frmSplash = new TfrmSplash(Application);
    frmSplash->Show();
    frmSplash->Update();

    Application->SetTitle("Ostrel");
    Application->SetHelpFile("OSTREL.hlp");

    // The index dialog comes first: it becomes the main window, and creating
    // it loads the lessons while the splash is up.
    Application->CreateForm(MultPageDlg);
    Application->CreateForm(Tutor);
    Application->CreateForm(AboutBox);
    SetAboutBox(AboutBox);

    frmSplash->Hide();
    delete frmSplash;
    frmSplash = nullptr;
}
