/*
 * Measures a built program's window. It copies the program into the test's folder, runs the source
 * tree's program-window-size script on it through popen, and reads back the size the script
 * prints.
 */
#include "tests/support/program_window.h"

#include <cstdio>
#include <filesystem>

#include "tests/support/app_window_test.h"

wxSize ProgramWindowSize(const std::string& folder, const std::string& name, const std::string& titleRegex,
                         TestDisplay display)
{
    // The program folder is the executable's own folder: a link would lead back to the build.
    const std::filesystem::path program = std::filesystem::u8path(folder) / name;
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::u8path(BuiltProgramFolder()) / name, program,
                               std::filesystem::copy_options::skip_existing, error);
    if (error) {
        ADD_FAILURE() << "build " << name << " first: " << error.message();
        return wxDefaultSize;
    }
    const std::string command = std::string("'" ZERLA_SOURCE_DIR "/tests/support/program-window-size' ") +
                                (display == TestDisplay::OwnWithoutWindowManager ? "--alone " : "") + "'" +
                                titleRegex + "' '" + program.string() + "'";
    int width = -1;
    int height = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A reply such as "640x480" gives 640 by 480. Any other reply leaves -1 by -1, and so does
        // a failed popen; -1 by -1 equals wxDefaultSize.
        if (std::fscanf(pipe, "%dx%d", &width, &height) != 2)
            width = height = -1;
        pclose(pipe);
    }
    return wxSize(width, height);
}
