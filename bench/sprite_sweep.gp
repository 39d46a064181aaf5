# Plots the table of sprite_sweep_bench: gnuplot -e "data='TABLE'; out='PNG'; machine='TEXT'" bench/sprite_sweep.gp
if (!exists("data")) data = "sweep.txt"
if (!exists("out")) out = "docs/bench.png"
if (!exists("machine")) machine = ""

set terminal pngcairo size 900,560 font "DejaVu Sans,11"
set output out
set title "Median frame time (Clear to Present) against sprites per frame\n{/*0.8 ".machine."}"
set xlabel "sprites per frame"
set ylabel "ms per frame"
set logscale xy 2
set xrange [48:22000]
set format y "%g"
set grid xtics ytics mytics
set key top left box opaque
plot data using 1:2 with linespoints lw 2 pt 7 title "JorvelApi.dll: one DrawSpritePrimitives", \
     data using 1:3 with linespoints lw 2 pt 5 dt 2 title "Direct3D 9 directly: one DrawIndexedPrimitiveUP", \
     data using 1:4 with linespoints lw 2 pt 9 title "d3dx9 ID3DXSprite: one Draw per sprite", \
     data using 1:5 with linespoints lw 2 pt 13 title "Direct3D 9: one DrawIndexedPrimitiveUP per sprite"
