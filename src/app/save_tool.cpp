#include "app/save_tool.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace app {

namespace {

bool write_text(const std::string& file, const std::string& text) {
    if (file == "-") {
        std::cout << text << '\n';
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    return static_cast<bool>(out);
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

int save_export(const std::filesystem::path& store_path, const std::string& file) {
    auto store = platform::KeyValueStore::open(store_path);
    if (!write_text(file, store->export_json().dump(2))) {
        platform::Log::error("cannot write " + file);
        return 1;
    }
    if (file != "-") platform::Log::info("exported " + store_path.string() + " to " + file);
    return 0;
}

int save_import(const std::filesystem::path& store_path, const std::string& file) {
    std::stringstream buffer;
    if (file == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            platform::Log::error("cannot read " + file);
            return 2;
        }
        buffer << in.rdbuf();
    }
    auto parsed = platform::parse_json(buffer.str());
    if (!parsed) {
        platform::Log::error(file + ": " + parsed.error());
        return 2;
    }
    auto store = platform::KeyValueStore::open(store_path);
    if (platform::Status s = store->import_json(*parsed); !s) {
        platform::Log::error(file + ": " + s.error() + "; the save store is unchanged");
        return 2;
    }
    if (platform::Status s = store->flush(); !s) {
        platform::Log::error("cannot write the save store: " + s.error());
        return 1;
    }
    platform::Log::info("imported " + file + " into " + store_path.string());
    return 0;
}

int save_reset(const std::filesystem::path& store_path) {
    auto store = platform::KeyValueStore::open(store_path);
    if (!store->keys().empty()) {
        const std::string backup = store_path.string() + ".before-reset-" + timestamp() + ".json";
        if (!write_text(backup, store->export_json().dump(2))) {
            platform::Log::error("cannot write the backup " + backup +
                                 "; the save store is unchanged");
            return 1;
        }
        platform::Log::info("kept a backup of the old save in " + backup);
    }
    store->delete_all();
    if (platform::Status s = store->flush(); !s) {
        platform::Log::error("cannot write the save store: " + s.error());
        return 1;
    }
    platform::Log::info("cleared the save store " + store_path.string());
    return 0;
}

}  // namespace app
