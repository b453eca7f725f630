/*
 * Pastes the index page from named pictures at fixed pixel positions; buttons and titles share a
 * 60-pixel row step, so title i stands beside button i.
 */
#include "IndexPageDrawing.h"

namespace kivoburner {

void drawIndexPage(Canvas& canvas)
{
    canvas.paste("binder", 0, 0);
    canvas.paste("title", 130, 324);
    canvas.paste("tabna", 584, 0);
    canvas.paste("programmer", 106, 364);
    canvas.paste("bus", 110, 52);
    canvas.paste("index", 424, 34);
    for (int i = 0; i < 5; ++i) {
        canvas.paste("buttup", 375, 78 + 60 * i);
    }
    const char* entries[] = {"pgtitle", "sstitle", "bttitle", "sytitle", "nrtitle"};
    for (int i = 0; i < 5; ++i) {
        canvas.paste(entries[i], 444, 90 + 60 * i);
    }
}

} // namespace kivoburner
