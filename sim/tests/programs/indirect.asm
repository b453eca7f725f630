; Indirect addressing: a table filled and summed through FSR, bank 1 addresses reaching bank 0's registers.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
table   equ     0x20
sum     equ     0x0C
count   equ     0x0D
        org     0
        #include "preamble.inc"
        movlw   table
        movwf   FSR
        movlw   0x10
        movwf   count
fill_t  movf    count,w
        movwf   INDF
        incf    FSR,f
        decfsz  count,f
        goto    fill_t
        movlw   table
        movwf   FSR
        movlw   0x10
        movwf   count
        clrf    sum
add     movf    INDF,w
        addwf   sum,f
        incf    FSR,f
        decfsz  count,f
        goto    add
        movlw   0xB0            ; A0h+ in bank 1 is 20h+ in bank 0
        movwf   FSR
        comf    INDF,f
        bsf     FSR,0
        swapf   INDF,f
        movlw   0x83            ; STATUS through its bank 1 address
        movwf   FSR
        bsf     INDF,C
        movlw   0x8A            ; PCLATH
        movwf   FSR
        movlw   0x03
        movwf   INDF
        clrf    PCLATH
        movlw   0x8E            ; 0Eh through its bank 1 address
        movwf   FSR
        movlw   0x55
        movwf   INDF
        movlw   0x4F
        movwf   FSR
        decf    INDF,f
finish  goto    finish
        #include "eeprom64.inc"
        end
