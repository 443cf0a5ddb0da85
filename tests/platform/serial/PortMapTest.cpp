#include "PortMap.h"
#include "Profile.h"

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
    SetCommSettingsFile(nullptr);
    char device[64] = "garbage";
    BOOL found = ResolvePortDevice(GetParam().name, device, sizeof(device));
    if (GetParam().device) {
        EXPECT_TRUE(found);
        EXPECT_STREQ(device, GetParam().device);
    } else {
        EXPECT_FALSE(found);
        EXPECT_STREQ(device, "");
    }
}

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
        std::ofstream(m_ini, std::ios::binary)
            << "[\x83\x82\x83\x66\x83\x80\x8f\xee\x95\xf1]\r\nPort=COM2\r\n"
            << "[Ports]\r\nCOM1=/dev/ttyUSB0\r\nMODEM=/dev/ttyACM0\r\nLONG=/dev/" << std::string(1100, 'x')
            << "\r\nMID=/dev/" << std::string(300, 'x') << "\r\n";
        SetCommSettingsFile(m_ini.c_str());
    }
    void TearDown() override
    {
        SetCommSettingsFile(nullptr);
        std::filesystem::remove(m_ini);
    }
    std::string m_ini;
};

TEST_F(PortMapSettingsTest, PortsSectionMapsAnyNameAndDefaultsStayForTheRest)
{
    char device[256];
    ASSERT_TRUE(ResolvePortDevice("COM1", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyUSB0");
    ASSERT_TRUE(ResolvePortDevice("MODEM", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyACM0");
    ASSERT_TRUE(ResolvePortDevice("COM2", device, sizeof(device)));
    EXPECT_STREQ(device, "/dev/ttyS1");
    EXPECT_STREQ(GetCommSettingsFile(), m_ini.c_str());
}

TEST_F(PortMapSettingsTest, DevicePathThatDoesNotFitIsNoMapping)
{
    char small[12];
    EXPECT_FALSE(ResolvePortDevice("COM1", small, sizeof(small)));
    EXPECT_STREQ(small, "");
    char device[256];
    EXPECT_FALSE(ResolvePortDevice("LONG", device, sizeof(device)));
    EXPECT_STREQ(device, "");
    EXPECT_FALSE(ResolvePortDevice("MID", device, sizeof(device)));
    EXPECT_STREQ(device, "");
}

TEST(PortMapPathTest, SettingsPathTooLongForTheRecordIsIgnored)
{
    std::string longPath(300, 'p');
    SetCommSettingsFile(longPath.c_str());
    EXPECT_STREQ(GetCommSettingsFile(), "");
    SetCommSettingsFile(nullptr);
}

} // namespace
