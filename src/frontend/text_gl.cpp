// Where printed text meets OpenGL. Prints are collected as glyph quads with
// absolute positions and drawn together from the glyph atlas: one texture
// bind and one glBegin/glEnd for a whole screen of text. (Under Mesa's
// software renderer every draw after a modelview change costs a fresh block
// of scene memory, which a font list per glyph, each moving the matrix,
// turned into a page-faulting frame.) The other languages' letters lie in
// the atlas's second texture: their quads follow in a second batch, so that
// a text without them is drawn as from the game font alone. Without an
// atlas for the measuring font, prints go through AllegroGL's font lists
// one at a time.
#include <allegro.h>
#include <alleggl.h>

#include <vector>

#include "video/view.h"
#include "frontend/text.h"
#include "world/glyph_atlas.h"
#include "world/particles.h"
#include "world/resources.h"

namespace {

struct text_quad {
    float left, right, top, bottom, z;  // screen units; top above bottom
    float s0, s1, t0, t1;               // t0 at the top edge
    bool beyond;                        // from the atlas's second texture
};

// A print: its colour and where its quads start.
struct text_run {
    GLubyte r, g, b;
    size_t first;
};

// The batch of the prints being drawn. Its vectors keep their capacity, so
// that a frame allocates nothing once the busiest screen has been shown.
struct text_batch_record {
    const zk_glyph_atlas *atlas = nullptr;
    std::vector<text_run> runs;
    std::vector<text_quad> quads;
    bool beyond = false;  // some quads come from the atlas's second texture
    zk_text_target target{};
    bool open = false;
};
text_batch_record text_batch;

void pool_spark(void *, float x, float y, float z, uint8_t life, uint8_t kind)
{
    zk_particles_add(1, x, y, z, life, kind);
}

// One glyph quad per character, placed as AllegroGL's font lists place
// them: the pen starts at (x, y), each box hangs from the pen, and the pen
// moves on by the character's advance. Characters the font lacks are drawn
// as its stand-in, as Allegro measures them.
void batch_piece(void *, const char *text, float x, float y, float z, int color)
{
    text_batch_record &b = text_batch;
    const zk_glyph_atlas *atlas = b.atlas;
    if (!b.open || !atlas)
        return;
    b.runs.push_back({static_cast<GLubyte>(getr(color)), static_cast<GLubyte>(getg(color)),
                      static_cast<GLubyte>(getb(color)), b.quads.size()});
    const float scale = atlas->scale;
    float pen = x;
    const char *p = text;
    for (int c = ugetxc(&p); c != 0; c = ugetxc(&p)) {
        const zk_glyph *g = zk_glyph_find(atlas, c);
        if (!g)
            continue;
        const zk_glyph_atlas *page = zk_glyph_page(atlas, c);
        const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
        text_quad q;
        q.beyond = page != atlas;
        b.beyond = b.beyond || q.beyond;
        if (scale == 1.0f) {
            q.left = pen + static_cast<float>(g->left);
            q.right = pen + static_cast<float>(g->right);
            q.top = y + static_cast<float>(-g->top);
            q.bottom = y + static_cast<float>(-g->bottom);
        } else {
            // Texels of a scaled atlas are the window's pixels: each box
            // starts on a pixel's corner, so that every texel covers one
            // pixel whole.
            q.left = mwk_view_snap_x(pen + g->left / scale);
            q.right = q.left + (g->right - g->left) / scale;
            q.top = mwk_view_snap_y(y - g->top / scale);
            q.bottom = q.top - (g->bottom - g->top) / scale;
        }
        q.z = z;
        q.s0 = g->tex_x / w;
        q.s1 = (g->tex_x + g->right - g->left) / w;
        q.t0 = g->tex_y / h;
        q.t1 = (g->tex_y + g->bottom - g->top) / h;
        b.quads.push_back(q);
        pen += static_cast<float>(g->advance);
    }
}

// The batch's quads of one texture, each print in its colour (every print's
// colour is set, so that the last one's is current after either texture).
void draw_quads(GLuint texture, bool beyond)
{
    const text_batch_record &b = text_batch;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (size_t r = 0; r < b.runs.size(); r++) {
        const text_run &run = b.runs[r];
        glColor4ub(run.r, run.g, run.b, 255);
        const size_t end = r + 1 < b.runs.size() ? b.runs[r + 1].first : b.quads.size();
        for (size_t i = run.first; i < end; i++) {
            const text_quad &q = b.quads[i];
            if (q.beyond != beyond)
                continue;
            glTexCoord2f(q.s0, q.t0);
            glVertex3f(q.left, q.top, q.z);
            glTexCoord2f(q.s1, q.t0);
            glVertex3f(q.right, q.top, q.z);
            glTexCoord2f(q.s1, q.t1);
            glVertex3f(q.right, q.bottom, q.z);
            glTexCoord2f(q.s0, q.t1);
            glVertex3f(q.left, q.bottom, q.z);
        }
    }
    glEnd();
}

// Draws the batch in one go and leaves the state as AllegroGL's printer
// does: the texture binding and front face as they were, the colour of the
// last print current.
void batch_draw()
{
    text_batch_record &b = text_batch;
    if (b.runs.empty())
        return;
    // The quads wind clockwise, as the font lists' did.
    GLint front = GL_CCW, bound = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glFrontFace(GL_CW);
    draw_quads(b.atlas->texture, false);
    if (b.beyond && b.atlas->beyond)
        draw_quads(b.atlas->beyond->texture, true);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glFrontFace(static_cast<GLenum>(front));
}

void allegrogl_piece(void *ctx, const char *text, float x, float y, float z, int color)
{
    // AllegroGL's colour-taking printer runs its formatted result through
    // the formatter a second time, so a per cent sign in a name or key label
    // would be read as a conversion. Set the colour as it does and format once.
    glColor4ub(static_cast<GLubyte>(getr(color)), static_cast<GLubyte>(getg(color)),
               static_cast<GLubyte>(getb(color)), 255);
    allegro_gl_printf_ex(static_cast<FONT *>(ctx), x, y, z, "%s", text);
}

const zk_glyph_atlas *atlas_of(FONT *measure_font)
{
    const zk_glyph_atlas *atlas = zk_resources.glyphs;
    return atlas && atlas->font == measure_font && atlas->texture ? atlas : nullptr;
}

}  // namespace

const zk_text_target *zk_text_gl_begin(FONT *measure_font, FONT *gl_font)
{
    text_batch_record &b = text_batch;
    if (b.open)
        zk_text_gl_end();
    if (!measure_font)
        return nullptr;
    b.atlas = atlas_of(measure_font);
    if (b.atlas) {
        b.runs.clear();
        b.quads.clear();
        b.beyond = false;
        b.target = {batch_piece, pool_spark, nullptr};
    } else if (gl_font) {
        b.target = {allegrogl_piece, pool_spark, gl_font};
    } else {
        return nullptr;
    }
    b.open = true;
    return &b.target;
}

void zk_text_gl_end()
{
    text_batch_record &b = text_batch;
    if (!b.open)
        return;
    if (b.atlas)
        batch_draw();
    b.open = false;
    b.atlas = nullptr;
}

void zk_printf_ex(FONT *measure_font, FONT *gl_font, int flags, float x, float y, float z,
                  int color, const char *format, ...)
{
    const zk_text_target *target = zk_text_gl_begin(measure_font, gl_font);
    if (!target)
        return;
    va_list args;
    va_start(args, format);
    zk_vprintf_to(target, measure_font, flags, x, y, z, color, format, args);
    va_end(args);
    zk_text_gl_end();
}
