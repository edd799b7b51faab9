/*
 * Enters the sandbox before GoogleMock starts, then runs the tests.
 */
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    EnterSandbox();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
