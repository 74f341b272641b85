/*
 * Encodes interleaved float samples as a complete Ogg Vorbis stream in memory. Header packets go
 * out first, then audio in small chunks, each drained through the encoder into pages, and finally
 * an end mark and the leftover pages. An encoder setup that is refused gives an empty string.
 */
#include "tools/datagen/DgOgg.h"

#include <vorbis/vorbisenc.h>

namespace {

void DgAppendPage(std::string &out, const ogg_page &page) {
  // Copied at once, because the page points into the stream's buffers, which the next call may
  // reuse.
  out.append(reinterpret_cast<const char *>(page.header), page.header_len);
  out.append(reinterpret_cast<const char *>(page.body), page.body_len);
}

// Hands the encoder what it has analysed and appends every full page.
void DgDrainBlocks(vorbis_dsp_state *vd, vorbis_block *vb, ogg_stream_state *os, std::string &out) {
  while (vorbis_analysis_blockout(vd, vb) == 1) {
    vorbis_analysis(vb, nullptr);
    vorbis_bitrate_addblock(vb);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(vd, &packet)) {
      ogg_stream_packetin(os, &packet);
      ogg_page page;
      while (ogg_stream_pageout(os, &page))
        DgAppendPage(out, page);
    }
  }
}

}  // namespace

std::string DgOggEncode(const float *samples, int frames, int channels, int rate, float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return "";
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  std::string out;
  ogg_page page;
  // Flushing forces the headers out so that audio starts on a fresh page, as Vorbis in Ogg
  // requires.
  while (ogg_stream_flush(&os, &page))
    DgAppendPage(out, page);
  for (int done = 0; done < frames;) {
    const int n = frames - done < 1024 ? frames - done : 1024;
    float **buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = samples[(done + i) * channels + c];
    vorbis_analysis_wrote(&vd, n);
    done += n;
    DgDrainBlocks(&vd, &vb, &os, out);
  }
  // A count of 0 marks the end, releasing the blocks still held back.
  vorbis_analysis_wrote(&vd, 0);
  DgDrainBlocks(&vd, &vb, &os, out);
  while (ogg_stream_flush(&os, &page))
    DgAppendPage(out, page);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  // Goes last, since the encoder state refers to vi.
  vorbis_info_clear(&vi);
  return out;
}
