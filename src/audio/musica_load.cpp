// Finding a cue's file and loading it by type.
#include <allegro.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/mp3_stream.h"
#include "audio/musica.h"
#include "audio/musica_internal.h"
#include "engine/paths.h"

namespace {

constexpr int PATH_BUFFER = 256;  // paths are cut to 255 characters

struct musica_extension {
    const char *suffix;
    uint8_t type;
};

// Tried in this order; the first file that exists and loads wins. Written
// in capitals, matched exactly.
constexpr musica_extension EXTENSIONS[] = {
    {"MID", MUSICA_TYPE_MIDI},
    {"WAV", MUSICA_TYPE_WAV},
    {"VOC", MUSICA_TYPE_VOC},
    {"MP3", MUSICA_TYPE_MP3},
};

// File size in bytes as the item keeps it; sizes past INT_MAX are cut.
int item_file_size(const char *path)
{
    uint64_t size = file_size_ex(path);
    return size > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

musica_item *load_by_type(const char *path, uint8_t type)
{
    switch (type) {
    case MUSICA_TYPE_MIDI: return musica_load_midi(path);
    case MUSICA_TYPE_WAV:
    case MUSICA_TYPE_VOC: return musica_load_sample(path, type);
    case MUSICA_TYPE_MP3: return musica_load_mp3(path);
    default: return nullptr;
    }
}

// The whole file in a fresh block of exactly size bytes, or nothing.
void *read_whole_file(const char *path, int size)
{
    void *data = std::malloc(static_cast<size_t>(size));
    if (!data)
        return nullptr;
    PACKFILE *f = pack_fopen(path, "r");
    long got = f ? pack_fread(data, size, f) : 0;
    if (f)
        pack_fclose(f);
    if (got != size) {
        std::free(data);
        return nullptr;
    }
    return data;
}

// An item around the object that an Allegro loader makes from the file.
template <class Loader>
musica_item *load_object(const char *path, uint8_t type, Loader load)
{
    musica_item *item = musica_create_item();
    if (!item)
        return nullptr;
    item->data = load(path);
    if (!item->data) {
        musica_destroy_item(MUSICA_POOLS, item);
        return nullptr;
    }
    item->type = type;
    item->size = item_file_size(path);
    return item;
}

}  // namespace

musica_item *musica_load(uint8_t pool, char *folder, const char *name)
{
    if (!musica_pool_valid(pool) || !name)
        return nullptr;
    if (musica_item *known = musica_node_get(musica_node_search_name(pool, name)))
        return known;
    musica_item *item = musica_load_file(folder, name);
    if (!item)
        return nullptr;
    item->name = musica_string_copy(name);
    if (!item->name || !musica_node_push(pool, item)) {
        musica_destroy_item(pool, item);
        return nullptr;
    }
    return item;
}

musica_item *musica_load_file(char *folder, const char *name)
{
    if (!folder || !name)
        return nullptr;
    for (char *c = folder; *c; ++c)
        if (*c == '\\')
            *c = '/';
    for (const musica_extension &ext : EXTENSIONS) {
        char path[PATH_BUFFER];
        const std::string file = mwk_path_join(folder, std::string(name) + "." + ext.suffix);
        std::snprintf(path, sizeof path, "%s", file.c_str());
        if (!musica_exists(path))
            continue;
        if (musica_item *item = load_by_type(path, ext.type))
            return item;
    }
    return nullptr;
}

musica_item *musica_load_sample(const char *path, uint8_t type)
{
    if (type != MUSICA_TYPE_WAV && type != MUSICA_TYPE_VOC)
        return nullptr;
    if (type == MUSICA_TYPE_WAV && !musica_wav_loadable(path))
        return nullptr;
    musica_item *item = load_object(path, type, type == MUSICA_TYPE_WAV ? load_wav : load_voc);
    // May be -1 when no voice is free: the item then never sounds.
    if (item)
        item->voice = allocate_voice(static_cast<SAMPLE *>(item->data));
    return item;
}

musica_item *musica_load_midi(const char *path)
{
    return load_object(path, MUSICA_TYPE_MIDI, load_midi);
}

musica_item *musica_load_mp3(const char *path)
{
    musica_item *item = musica_create_item();
    if (!item)
        return nullptr;
    // Music and effects are plain files, whatever password another loader left set.
    packfile_password(nullptr);
    item->size = item_file_size(path);
    if (item->size > 0 && item->size < INT_MAX)
        item->data = read_whole_file(path, item->size);
    if (!item->data) {
        musica_destroy_item(MUSICA_POOLS, item);
        return nullptr;
    }
    item->stream = almp3_create_mp3(item->data, item->size);
    item->type = MUSICA_TYPE_MP3;
    return item;
}
