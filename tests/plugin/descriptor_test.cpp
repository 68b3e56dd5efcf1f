// The descriptor the host reads, the module's start state, and init's
// refusal of an old Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/system_calls.h"
#include "plugin/descriptor.h"
#include "settings/catalogue.h"
#include "settings/countdown_table.h"
#include "settings/settings_store.h"
#include "plugin/module.h"

namespace {

using GetPlugin = PluginDescriptor* (*)();

TEST(PluginModule, ExportsTheDescriptorUnderItsPlainName)
{
    HMODULE module = LoadLibraryA("gen_bramvel.dll");
    ASSERT_NE(module, nullptr) << "gen_bramvel.dll must sit beside the test executable";
    auto getPlugin = reinterpret_cast<GetPlugin>(GetProcAddress(module, "winampGetGeneralPurposePlugin"));
    ASSERT_NE(getPlugin, nullptr);

    PluginDescriptor* first = getPlugin();
    PluginDescriptor* second = getPlugin();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->version, 16);
    EXPECT_STREQ(first->description, "bramvel");
    EXPECT_NE(first->init, nullptr);
    EXPECT_NE(first->config, nullptr);
    EXPECT_NE(first->quit, nullptr);
    EXPECT_EQ(first->hostWindow, nullptr);
    EXPECT_EQ(first->moduleInstance, nullptr);

    // The decorated spellings are not exported.
    EXPECT_EQ(GetProcAddress(module, "_winampGetGeneralPurposePlugin"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(PluginModule, LinkedDescriptorHoldsVersionAndEntryPoints)
{
    EXPECT_EQ(pluginDescriptor.version, 0x10);
    EXPECT_STREQ(pluginDescriptor.description, "bramvel");
    EXPECT_EQ(pluginDescriptor.init, &init);
    EXPECT_EQ(pluginDescriptor.config, &config);
    EXPECT_EQ(pluginDescriptor.quit, &quit);
    EXPECT_EQ(osVersion.dwOSVersionInfoSize, 148u);
}

} // namespace
