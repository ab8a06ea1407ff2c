/*
 * Starts the app by handing the launcher the editor's factory function.
 */
#include "app/EditorFactory.h"
#include "app/Launcher.h"

int main(int argc, char** argv)
{
    return ink::Launcher::run(argc, argv, &ink::EditorFactory::create);
}
