#include "Command.h"

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Loading the shared C++ library and binding its symbols took longer than converting a few pages. Each of our
// objects holds the part of it that it needs; only the sanitizers' builds use the shared one. Nor does any of
// them need the maths library, which took a tenth of a millisecond more; the font libraries, loaded where no
// font answers are kept, may.
TEST_F(Command, AConversionNeedsNeitherTheSharedCppLibraryNorTheMathsLibrary)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need the shared C++ library";
#endif
    Write("letter.txt", "the letter");
    Write("table.csv", "the,table");
    for (const char* arguments : {"letter.txt letter.doc", "table.csv table.xls", "--list"}) {
        const std::string loaded = Run(arguments, "export LD_DEBUG=files").err;
        EXPECT_THAT(loaded, HasSubstr("TxtPorter.so")) << arguments;
        EXPECT_THAT(loaded, Not(HasSubstr("libstdc++"))) << arguments;
        EXPECT_THAT(loaded,
                    Not(ContainsRegex("libm\\.so[^\n]*needed by [^\n]*(lib/vesk/|bin/vesk-translate)")))
            << arguments;
    }
}
