#include "app/Startup.h"
#include "platform/vcl/Application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    StartUp();
    Application->Run();
    return 0;
}
