#include "app/Startup.h"
#include "platform/vcl/Application.h"

int main() {
    TApplication application;
    StartUp();
    Application->Run();
    return 0;
}
