; KivoBurner's stand-in for the board's loader chip: a PIC16F84 image that the Boot page writes through RTS and
; DTR. It only blinks RB0 at a steady rate, so a programmed chip can be told from a blank one; the loader a real
; board needs is its maker's.
        list p=16f84
        __config 0x3FFA
count   equ 0x0C
        org 0
        bsf 3, 5            ; bank 1
        bcf 6, 0            ; RB0 an output
        bcf 3, 5
again   movlw 1
        xorwf 6, F          ; toggle RB0
        clrf count
wait    decfsz count, F
        goto wait
        goto again
        end
