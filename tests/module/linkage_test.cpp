#include "module/linkage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bridge/panels.h"

TEST(Linkage, LinkageCarriesTheModuleIdentity) {
  EXPECT_EQ(Linkage.ModuleID, 0x13u);
  // Copies, not references: the record is packed, so its pointers may sit
  // off their natural alignment.
  const MODULE_ROUTINE init = Linkage.ModuleInit;
  const MODULE_ROUTINE deinit = Linkage.ModuleDeinit;
  EXPECT_EQ(init, &emptyRoutine);
  EXPECT_EQ(deinit, &moduleDeinit);  // ends the module's state
  EXPECT_EQ(Linkage.ModuleFlags, 0u);
  EXPECT_EQ(Linkage.ModulePriority, 0u);
  EXPECT_EQ(Linkage.ModuleVersion, 0x900u);
  // Packed to 4 bytes: the first pointer follows the 32-bit id directly.
  EXPECT_EQ(offsetof(GAUGESLINKAGE, ModuleInit), 4u);
}

TEST(Linkage, ListsTheFiveGaugesInOrderThenNull) {
  const char* names[] = {"AVS", "storage", "events", "lua", "random"};
  GAUGE_CALLBACK callbacks[] = {avsGaugeCallback, storageGaugeCallback, eventsGaugeCallback,
                                luaGaugeCallback, randomGaugeCallback};
  for (int i = 0; i < 5; ++i) {
    const GAUGEHDR* header = Linkage.gauge_header_ptr[i];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(std::string(header->gauge_name), names[i]);
    EXPECT_EQ(header->gauge_header_version, 800u);
    EXPECT_EQ(header->gauge_callback, callbacks[i]);
    EXPECT_EQ(header->size_x_mm, 100u);
    EXPECT_EQ(header->size_y_mm, 0u);
    // One static image without a bitmap that points back to its header.
    const ELEMENT_HEADER* element = header->elements_list[0];
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(element->resource_id, 0u);
    EXPECT_EQ(element->gauge_header, header);
    EXPECT_EQ(header->elements_list[1], nullptr);
    // Only the parent rectangle, then the end marker.
    EXPECT_EQ(header->mouse_rect[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(header->mouse_rect[0].mouse_function, nullptr);
    EXPECT_EQ(header->mouse_rect[1].rect_type, MOUSE_RECT_EOL);
    EXPECT_EQ(header->user_data, nullptr);
    EXPECT_EQ(header->parameters, nullptr);
    EXPECT_EQ(header->usage, nullptr);
  }
  const PGAUGEHDR end = Linkage.gauge_header_ptr[5];
  EXPECT_EQ(end, nullptr);
}

TEST(Linkage, ImportTableWaitsForThePanelTable) {
  EXPECT_EQ(ImportTable.PANELSentry.fnID, 0x0Fu);
  EXPECT_EQ(ImportTable.nullentry.fnID, 0u);
  EXPECT_EQ(ImportTable.nullentry.fnptr, nullptr);
}
