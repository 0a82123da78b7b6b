#pragma once
// Gives the build of libfixmath without overflow checks names of its own, so that it
// links into one program beside the build with them. Forced into that build's sources
// and into the benchmark code that calls it.

#define fix16_acos fix16u_acos
#define fix16_add fix16u_add
#define fix16_asin fix16u_asin
#define fix16_atan fix16u_atan
#define fix16_atan2 fix16u_atan2
#define fix16_cos fix16u_cos
#define fix16_div fix16u_div
#define fix16_exp fix16u_exp
#define fix16_fft fix16u_fft
#define fix16_from_str fix16u_from_str
#define fix16_lerp16 fix16u_lerp16
#define fix16_lerp32 fix16u_lerp32
#define fix16_lerp8 fix16u_lerp8
#define fix16_log fix16u_log
#define fix16_log2 fix16u_log2
#define fix16_mod fix16u_mod
#define fix16_mul fix16u_mul
#define fix16_sadd fix16u_sadd
#define fix16_sdiv fix16u_sdiv
#define fix16_sin fix16u_sin
#define fix16_sin_parabola fix16u_sin_parabola
#define fix16_slog2 fix16u_slog2
#define fix16_smul fix16u_smul
#define fix16_sqrt fix16u_sqrt
#define fix16_ssub fix16u_ssub
#define fix16_sub fix16u_sub
#define fix16_tan fix16u_tan
#define fix16_to_str fix16u_to_str
#define fract32_create fract32u_create
#define fract32_invert fract32u_invert
#define fract32_smul fract32u_smul
#define fract32_usmul fract32u_usmul
#define uint32_log2 uint32u_log2
