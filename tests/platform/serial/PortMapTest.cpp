/*
 * Checks how ResolvePortDevice turns a port name into a device path, first with no settings file
 * and then with one written to the temporary directory. The parameterised cases pass a null
 * settings path, so they show the built-in COM names alone. The fixture writes an INI file before
 * a test and removes it afterwards, and its Resolve helper passes that file's path along. Failed
 * lookups are expected to return false and, where the buffer is checked, to leave it empty.
 */
#include "PortMap.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct DefaultNameRow {
    const char* name;
    const char* device; // nullptr: no mapping
};

// Failure messages name the row instead of dumping its bytes.
void PrintTo(const DefaultNameRow& row, std::ostream* os)
{
    *os << '"' << row.name << '"';
}

class PortMapDefaultTest : public testing::TestWithParam<DefaultNameRow> {};

TEST_P(PortMapDefaultTest, ComNamesMapToSerialDevicesWithoutSettings)
{
    // Starts non-empty, so the empty string expected after a failed lookup must have been written
    // by the call.
    char device[64] = "garbage";
    BOOL found = ResolvePortDevice(GetParam().name, nullptr, device, sizeof(device));
    if (GetParam().device) {
        EXPECT_TRUE(found);
        EXPECT_STREQ(device, GetParam().device);
    } else {
        EXPECT_FALSE(found);
        EXPECT_STREQ(device, "");
    }
}

// COMn maps to ttyS(n-1), so COM10 gives /dev/ttyS9. The number 0, a leading zero, a trailing
// letter, lower case, and a number beyond 64 bits give no mapping.
INSTANTIATE_TEST_SUITE_P(Names, PortMapDefaultTest,
                         testing::Values(DefaultNameRow{"COM1", "/dev/ttyS0"}, DefaultNameRow{"COM4", "/dev/ttyS3"},
                                         DefaultNameRow{"COM10", "/dev/ttyS9"},
                                         DefaultNameRow{"COM0", nullptr}, DefaultNameRow{"COM01", nullptr},
                                         DefaultNameRow{"COM1X", nullptr}, DefaultNameRow{"COM", nullptr},
                                         DefaultNameRow{"com1", nullptr}, DefaultNameRow{"", nullptr},
                                         DefaultNameRow{"COM99999999999999999999", nullptr}));

class PortMapSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        m_ini = std::string(tmp && *tmp ? tmp : "/tmp") + "/portmap_test.ini";
        // The temporary stream closes the file at the end of this statement, before a test reads
        // it. LONG is 1105 characters, MID 305.
        std::ofstream(m_ini, std::ios::binary)
            << S("[モデム情報]\r\nPort=COM2\r\n")
            << "[Ports]\r\nCOM1=/dev/ttyUSB0\r\nMODEM=/dev/ttyACM0\r\nLONG=/dev/" << std::string(1100, 'x')
            << "\r\nMID=/dev/" << std::string(300, 'x') << "\r\nPADDED=/dev/ttyUSB0" << std::string(1500, ' ')
            << "X\r\n";
    }
    void TearDown() override { std::filesystem::remove(m_ini); }
    BOOL Resolve(LPCSTR lpszName, LPSTR lpszDevice, std::size_t size) const
    {
        return ResolvePortDevice(lpszName, m_ini.c_str(), lpszDevice, size);
    }
    std::string m_ini;
};

TEST_F(PortMapSettingsTest, PortsSectionMapsAnyNameAndDefaultsStayForTheRest)
{
    char device[256];
    ASSERT_TRUE(Resolve("COM1", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyUSB0");
    ASSERT_TRUE(Resolve("MODEM", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyACM0");
    ASSERT_TRUE(Resolve("COM2", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyS1");
}

TEST_F(PortMapSettingsTest, DevicePathThatDoesNotFitIsNoMapping)
{
    // "/dev/ttyUSB0" has 12 characters and needs 13 bytes with its NUL, so this buffer is one byte
    // short.
    char small[12];
    EXPECT_FALSE(Resolve("COM1", small, sizeof(small)));
    EXPECT_STREQ(small, "");
    char device[256];
    EXPECT_FALSE(Resolve("LONG", device, sizeof(device)));
    EXPECT_STREQ(device, "");
    EXPECT_FALSE(Resolve("MID", device, sizeof(device)));
    EXPECT_STREQ(device, "");
    // Cut to any buffer, this path would end in blanks that a read drops,
    // and name a device that it does not name.
    EXPECT_FALSE(Resolve("PADDED", device, sizeof(device)));
    EXPECT_STREQ(device, "");
}

TEST_F(PortMapSettingsTest, OnlyTheSettingsFileGivenIsRead)
{
    char device[256];
    std::string missing(300, 'p');
    // A null, an empty and a nonexistent path all leave just the defaults: MODEM is unknown and
    // COM1 is ttyS0, not the fixture's ttyUSB0.
    for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str()}) {
        EXPECT_FALSE(ResolvePortDevice("MODEM", path, device, sizeof(device)));
        ASSERT_TRUE(ResolvePortDevice("COM1", path, device, sizeof(device)));
        EXPECT_STREQ(device, "/dev/ttyS0");
    }
}

} // namespace
